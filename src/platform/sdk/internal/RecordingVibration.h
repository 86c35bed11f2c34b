#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdk/VibrationBackend.h"

namespace engine {

// Vibrates nothing: keeps every call for tests and reports each haptic to the trace as
// {"kind": "tap" | "pattern" | "pop"}. Init is kept but is no haptic.
class RecordingVibration final : public VibrationBackend {
 public:
  enum class Kind { Init, Pop, Tap, Pattern };
  struct Call {
    Kind kind = Kind::Init;
    std::int64_t milliseconds = 0;      // Tap only
    std::vector<std::int64_t> pattern;  // Pattern only
    int repeat = -1;                    // Pattern only
    bool operator==(const Call&) const = default;
  };

  void Init() override;
  void Pop() override;
  void Vibrate(std::int64_t milliseconds) override;
  void VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) override;

  const std::vector<Call>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace engine
