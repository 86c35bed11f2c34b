#include "platform/sdk/internal/RecordingVibration.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"

namespace engine {

void RecordingVibration::Init() {
  Call call;
  call.kind = Kind::Init;
  calls_.push_back(std::move(call));
}

void RecordingVibration::Pop() {
  Call call;
  call.kind = Kind::Pop;
  calls_.push_back(std::move(call));
  Trace::Emit("haptic", {{"kind", "pop"}});
}

void RecordingVibration::Vibrate(std::int64_t milliseconds) {
  Call call;
  call.kind = Kind::Tap;
  call.milliseconds = milliseconds;
  calls_.push_back(std::move(call));
  // The trace carries only the kind; the duration is found in the stored call alone.
  Trace::Emit("haptic", {{"kind", "tap"}});
}

void RecordingVibration::VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) {
  Call call;
  call.kind = Kind::Pattern;
  call.pattern = pattern;
  call.repeat = repeat;
  calls_.push_back(std::move(call));
  Trace::Emit("haptic", {{"kind", "pattern"}});
}

}  // namespace engine
