#include "scenes/internal/Entrances.h"

#include "flow/ColorFade.h"
#include "flow/ScaleAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scenes {

void AddPopIn(engine::GameObject& object, float delay) {
  auto& pop = object.AddComponent<Tavro::Pathlet::ScaleAnimation>();
  pop.startAnimationDelay = delay;
  pop.duration = 0.45f;
  // Past full size at 70 % of the way, then settling back: a soft overshoot.
  pop.animationCurve = engine::AnimationCurve({{0, 0, 0, 3.2f}, {0.7f, 1.08f, 0, 0}, {1, 1, 0, 0}});
}

void AddFlash(engine::Runtime& runtime, engine::GameObject& panel, engine::Color color) {
  // Later siblings draw on top, so the flash has to be added before the panel's content to stay
  // behind it.
  engine::GameObject& veil = runtime.CreateObject("Flash", &panel);
  veil.AddComponent<engine::RectTransform>().StretchToParent();
  auto& image = veil.AddComponent<engine::Image>();
  // The veil covers the whole panel and would otherwise take its touches.
  image.raycastTarget = false;
  auto& fade = veil.AddComponent<Tavro::Pathlet::ColorFade>();
  fade.bg = &image;
  fade.startColor = color;
  // The same colour at zero alpha, so only the opacity changes during the fade.
  fade.endColor = {color.r, color.g, color.b, 0};
  fade.fadeTime = 0.35f;
}

}  // namespace scenes
