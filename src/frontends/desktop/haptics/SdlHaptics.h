#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/VibrationBackend.h"

// Vibration through SDL's haptic rumble on the first haptic device, when there is one; nothing
// otherwise. Says which in one info line when made. Pattern pulses after the first wait on a
// worker thread of ours; Close (or the destructor) drops them and joins it before the device goes.
class SdlHaptics final : public engine::VibrationBackend {
 public:
  static constexpr std::int64_t PopMilliseconds = 20;

  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Close();
  bool available() const { return haptic_ != nullptr; }

  void Init() override;
  void Pop() override;
  void Vibrate(std::int64_t milliseconds) override;
  // Off and on spans from the start, played once: a repeat index is not looped, since nothing
  // in the interface could stop it.
  void VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) override;

  struct Pulse {
    std::int64_t at = 0;  // milliseconds from the call
    std::int64_t length = 0;
    bool operator==(const Pulse&) const = default;
  };
  // The on spans of an off/on pattern; negative spans count as 0.
  static std::vector<Pulse> Pulses(const std::vector<std::int64_t>& pattern);

 private:
  using Clock = std::chrono::steady_clock;
  struct Due {
    Clock::time_point at;
    std::int64_t length;
  };

  void Rumble(std::int64_t milliseconds, float strength);
  void Work();

  SDL_Haptic* haptic_ = nullptr;
  bool ownsSubsystem_ = false;
  std::mutex mutex_;  // guards the device and the queue between the game and the worker
  std::condition_variable wake_;
  std::deque<Due> queue_;  // in time order: a new pattern replaces what was left
  bool stopping_ = false;
  std::thread worker_;
};
