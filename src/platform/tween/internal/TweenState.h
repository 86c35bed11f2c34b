#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/internal/TweenTrack.h"

namespace engine {

class TweenManager;

// One tween or tween-library delayed call, owned by its manager. Handles see it weakly.
struct TweenState {
  TweenManager* manager = nullptr;
  std::int64_t bornFrame = 0;  // it first advances in the frame after this one
  bool hasTarget = false;
  std::weak_ptr<void> target;         // the target's lifeline; never dereferenced
  std::unique_ptr<TweenTrack> track;  // none for a delayed call

  double duration = 0;  // seconds
  double delay = 0;
  double waited = 0;   // time spent in the delay
  double elapsed = 0;  // time since it started running
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;
  bool ignoreTimeScale = false;
  bool relative = false;
  bool started = false;
  bool killed = false;  // ended by any means; the manager drops it at its next safe point
  std::function<void()> onComplete;

  bool TargetGone() const { return hasTarget && target.expired(); }
};

}  // namespace engine
