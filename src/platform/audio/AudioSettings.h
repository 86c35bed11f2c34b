#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace engine {

// The process-wide sound output, like the device's audio: served by a RecordingAudio until a
// front end installs a real backend. Main thread only.
class AudioSettings {
 public:
  // nullptr puts a fresh recording backend back. The mixer levels set so far are handed to the
  // new backend, so a backend installed late still plays at the current mix.
  static void SetBackend(std::shared_ptr<AudioBackend> backend);
  static AudioBackend& backend();
  static std::shared_ptr<AudioBackend> sharedBackend();

  // The mixers' way to the backend; remembered for a later backend.
  static void SetGroupVolume(std::string_view group, float linear);
};

}  // namespace engine
