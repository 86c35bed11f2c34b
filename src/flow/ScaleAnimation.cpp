/*
 * Plays a scale tween on its own transform each time the object is enabled, started by a delayed
 * call to the method registered in the constructor.
 */
#include "flow/ScaleAnimation.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Tavro::Pathlet {

ScaleAnimation::ScaleAnimation() {
  RegisterMethod("PlayAnimation", [this] { PlayAnimation(); });
}

void ScaleAnimation::OnEnable() {
  if (startAnimationDelay > 0) transform().SetLocalScale({0, 0, 0});
  Invoke("PlayAnimation", startAnimationDelay);
}

void ScaleAnimation::PlayAnimation() {
  engine::Tweens::DOScale(transform(), targetScale, duration)
      .From(startScale)
      .SetEase(animationCurve);
}

}  // namespace Tavro::Pathlet
