#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/VibrationBackend.h"

namespace engine {

// The game's vibration calls. Process-wide, like the device's vibrator; served by a
// RecordingVibration until a front end installs a real backend. Main thread only.
class Vibration {
 public:
  static constexpr std::int64_t TapMilliseconds = 50;

  static void Init();
  static void Pop();
  static void Vibrate();  // one tap of TapMilliseconds
  static void VibratePattern(const std::vector<std::int64_t>& pattern, int repeat = -1);

  // nullptr puts a fresh recording backend back.
  static void SetBackend(std::shared_ptr<VibrationBackend> backend);
  static VibrationBackend& backend();
};

}  // namespace engine
