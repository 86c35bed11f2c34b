#include "platform/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/internal/TweenManager.h"
#include "platform/tween/internal/TweenState.h"

namespace engine {

std::shared_ptr<TweenState> Tween::Live() const {
  std::shared_ptr<TweenState> state = state_.lock();
  if (!state || state->killed || state->TargetGone()) return nullptr;
  return state;
}

std::shared_ptr<TweenState> Tween::Unstarted() const {
  std::shared_ptr<TweenState> state = Live();
  return state && !state->started ? state : nullptr;
}

bool Tween::IsActive() const {
  return Live() != nullptr;
}

void Tween::Kill(bool complete) const {
  // The local shared pointer keeps the state alive while the manager runs the callback and drops
  // the ended tween from its list.
  if (auto state = Live()) state->manager->Kill(*state, complete);
}

Tween Tween::SetEase(Ease ease) const {
  if (auto state = Live()) {
    state->ease = ease;
    // A curve takes precedence over the ease when the manager computes the fraction, so a leftover
    // one would hide the new ease.
    state->curve.reset();
  }
  return *this;
}

Tween Tween::SetEase(AnimationCurve curve) const {
  if (auto state = Live()) state->curve = std::move(curve);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (auto state = Live()) state->onComplete = std::move(callback);
  return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
  if (auto state = Live()) state->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // With 0.0 as the first argument, max also turns a delay that is not a number into 0, not just a
  // negative one.
  if (auto state = Unstarted()) state->delay = std::max(0.0, static_cast<double>(seconds));
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (auto state = Unstarted()) state->relative = relative;
  return *this;
}

template <class T>
Tween Tween::FromValue(T value) const {
  auto state = Unstarted();
  if (!state) return *this;
  // A delayed call has no track, so From on it ends in this error too.
  if (!state->track || !state->track->SetFrom(TweenValue(value)))
    Log::Error("Tween.From: the value does not fit the tweened property");
  return *this;
}

Tween Tween::From(float value) const {
  return FromValue(value);
}
Tween Tween::From(Color value) const {
  return FromValue(value);
}
Tween Tween::From(Vec3 value) const {
  return FromValue(value);
}

}  // namespace engine
