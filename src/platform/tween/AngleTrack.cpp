#include "platform/tween/internal/AngleTrack.h"

#include <utility>

#include "platform/core/Math.h"

namespace engine {

AngleTrack::AngleTrack(std::function<float()> getter, std::function<void(float)> setter,
                       float endDegrees, RotateMode mode)
    : getter_(std::move(getter)), setter_(std::move(setter)), mode_(mode), target_(endDegrees) {}

bool AngleTrack::SetFrom(const TweenValue& value) {
  const float* degrees = std::get_if<float>(&value);
  if (!degrees) return false;
  from_ = *degrees;
  setter_(*from_);
  return true;
}

void AngleTrack::Begin(bool relative) {
  start_ = from_ ? *from_ : getter_();
  if (relative) {
    // In Fast mode a relative change is shortened too: 270 becomes -90. The other mode keeps whole
    // turns, so 720 spins twice.
    float change = mode_ == RotateMode::Fast ? DeltaAngle(0, target_) : target_;
    end_ = start_ + change;
    final_ = end_;
  } else if (mode_ == RotateMode::Fast) {
    // 350 → 10 goes up through 360, and lands on the 10 that was asked for.
    end_ = start_ + DeltaAngle(start_, target_);
    final_ = target_;
  } else {
    end_ = target_;
    final_ = target_;
  }
}

void AngleTrack::Apply(float fraction) {
  setter_(Lerp(start_, end_, fraction));
}

void AngleTrack::ApplyEnd() {
  setter_(final_);
}

}  // namespace engine
