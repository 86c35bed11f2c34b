#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace engine {

struct TweenState;

// A handle to a running tween or tween-library delayed call. It never dangles: once the tween has
// ended (completed, killed, its target gone, or the runtime ended) the handle reads as inactive
// and its setters do nothing. The setters return the handle, so they chain:
//   Tweens::DOScale(t, 1.f, 0.4f).From(0.f).SetEase(curve).OnComplete(done);
class Tween {
 public:
  Tween() = default;  // refers to nothing

  bool IsActive() const;
  // Stops it where it is. With complete, it first jumps to its end value and runs OnComplete.
  void Kill(bool complete = false) const;

  Tween SetEase(Ease ease) const;
  // Samples the curve at progress times the last key's time; the value is the fraction.
  Tween SetEase(AnimationCurve curve) const;
  Tween OnComplete(std::function<void()> callback) const;
  // Advance on the unscaled frame time.
  Tween SetUpdate(bool ignoreTimeScale = true) const;

  // These shape how the tween starts, so they only count before it has started running.
  Tween SetDelay(float seconds) const;
  // The end value becomes start + value, the start being read when the tween starts running.
  Tween SetRelative(bool relative = true) const;
  // Written to the property at once and used as the start. A float on a vector property sets all
  // three axes; any other mismatch is an error.
  Tween From(float value) const;
  Tween From(Color value) const;
  Tween From(Vec3 value) const;

 private:
  friend class TweenManager;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  std::shared_ptr<TweenState> Live() const;
  std::shared_ptr<TweenState> Unstarted() const;
  template <class T>
  Tween FromValue(T value) const;

  std::weak_ptr<TweenState> state_;
};

}  // namespace engine
