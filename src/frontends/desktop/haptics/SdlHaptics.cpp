/*
 * Drives the first haptic device that supports simple rumble. Pop and Vibrate play at once on the
 * calling thread, while VibratePattern turns its spans into due times that the worker thread plays
 * one after another. Both sides hold mutex_ while they play or change the queue. Close stops and
 * joins the worker before it closes the device.
 */
#include "frontends/desktop/haptics/SdlHaptics.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace {

constexpr float Strength = 0.75f;
constexpr float PopStrength = 0.5f;

}  // namespace

SdlHaptics::SdlHaptics() {
  if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      engine::Log::Info(std::string("Haptics: none (") + SDL_GetError() + "); vibration is off");
      return;
    }
    ownsSubsystem_ = true;
  }
  for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      haptic_ = haptic;
      const char* name = SDL_HapticName(i);
      engine::Log::Info(std::string("Haptics: rumble on ") +
                        (name ? name : "device " + std::to_string(i)));
    } else {
      SDL_HapticClose(haptic);
    }
  }
  if (!haptic_) {
    engine::Log::Info("Haptics: no rumble device; vibration is off");
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    ownsSubsystem_ = false;
    return;
  }
  // Started last and only with a device open, so the worker finds haptic_ already set.
  worker_ = std::thread([this] { Work(); });
}

SdlHaptics::~SdlHaptics() {
  Close();
}

void SdlHaptics::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Joined with the mutex released, because the worker must take it again to leave its wait. On a
  // second Close the thread is no longer joinable and haptic_ is null.
  if (worker_.joinable()) worker_.join();
  if (haptic_) {
    SDL_HapticRumbleStop(haptic_);
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  ownsSubsystem_ = false;
}

// The caller holds mutex_. The length is capped at one minute, which also keeps the cast to Uint32
// in range.
void SdlHaptics::Rumble(std::int64_t milliseconds, float strength) {
  if (!haptic_ || milliseconds <= 0) return;
  auto length = static_cast<Uint32>(std::min<std::int64_t>(milliseconds, 60000));
  SDL_HapticRumblePlay(haptic_, strength, length);
}

void SdlHaptics::Init() {}

void SdlHaptics::Pop() {
  std::lock_guard<std::mutex> lock(mutex_);
  Rumble(PopMilliseconds, PopStrength);
}

void SdlHaptics::Vibrate(std::int64_t milliseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  Rumble(milliseconds, Strength);
}

// Even entries are off spans and odd ones on spans, each starting where the last ended. {100, 50,
// 200, 30} gives a pulse at 100 for 50 ms and one at 350 for 30 ms.
std::vector<SdlHaptics::Pulse> SdlHaptics::Pulses(const std::vector<std::int64_t>& pattern) {
  std::vector<Pulse> pulses;
  std::int64_t at = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    std::int64_t span = std::max<std::int64_t>(0, pattern[i]);
    if (i % 2 == 1 && span > 0) pulses.push_back(Pulse{at, span});
    at += span;
  }
  return pulses;
}

void SdlHaptics::VibratePattern(const std::vector<std::int64_t>& pattern, int /*repeat*/) {
  if (!haptic_) return;
  // One start time serves the whole pattern, so the gaps between pulses do not drift.
  Clock::time_point now = Clock::now();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (const Pulse& p : Pulses(pattern))
      queue_.push_back(Due{now + std::chrono::milliseconds(p.at), p.length});
  }
  wake_.notify_all();
}

void SdlHaptics::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      continue;
    }
    Clock::time_point at = queue_.front().at;
    if (Clock::now() < at) {
      // The wait gives up the mutex, so a new pattern, a Pop or Close can get in before the pulse
      // is due.
      wake_.wait_until(lock, at);
      continue;  // a new pattern may have come in meanwhile
    }
    std::int64_t length = queue_.front().length;
    queue_.pop_front();
    Rumble(length, Strength);
  }
}
