#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

namespace Tavro::Pathlet {

// An entrance: each time the object is shown it pops in from startScale to targetScale. The pop
// always waits for its delayed call, a delay of 0 included; only a real delay hides the object
// (scale 0) while it waits, so a zero delay shows the authored scale for that one frame.
class ScaleAnimation : public engine::Component {
 public:
  float startAnimationDelay = 0;  // seconds
  float startScale = 0.2f;
  float targetScale = 1;
  float duration = 0.75f;  // seconds
  // Authored; a straight line until the scene gives one.
  engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  ScaleAnimation();

  void PlayAnimation();

 protected:
  void OnEnable() override;
};

}  // namespace Tavro::Pathlet
