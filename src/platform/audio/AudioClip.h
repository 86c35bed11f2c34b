#pragma once

#include <string>
#include <utility>

#include "platform/core/Object.h"

namespace engine {

// A sound asset. The name is what a backend resolves to its decoded samples ("click" is
// click.wav in the sound folder); the length is authored with the clip, as an editor would know
// it, so that timing by clip length runs the same with or without a sound device.
class AudioClip final : public Object {
 public:
  AudioClip(std::string name, double lengthSeconds)
      : Object(std::move(name)), length_(lengthSeconds < 0 ? 0 : lengthSeconds) {}

  double length() const { return length_; }  // seconds

 private:
  double length_;
};

}  // namespace engine
