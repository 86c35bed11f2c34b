#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// The switch of an authored looping animation: enabling the component plays it, disabling it
// stops it and puts the object back as it was. The built-in effect is a gentle pulse of the
// object's scale, 1 + amplitude * sin(2π t / period), t in game seconds times speed.
class Animator : public Component {
 public:
  std::string clip;  // the authored animation's name
  float speed = 1;
  float amplitude = 0.05f;
  float period = 1;  // seconds; 0 or less holds the scale still

  float playTime() const { return time_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply();

  Vec3 restScale_ = Vec3::One();
  float time_ = 0;
};

}  // namespace engine
