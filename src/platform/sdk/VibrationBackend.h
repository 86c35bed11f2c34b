#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// What serves the game's vibration calls: the phone's vibrator, or a stand-in off the phone.
class VibrationBackend {
 public:
  virtual ~VibrationBackend() = default;
  virtual void Init() = 0;
  // The device's short system "pop" feedback.
  virtual void Pop() = 0;
  virtual void Vibrate(std::int64_t milliseconds) = 0;
  // Alternating off and on durations in milliseconds, starting with off; repeat is the index to
  // loop back to, -1 to play once.
  virtual void VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) = 0;
};

}  // namespace engine
