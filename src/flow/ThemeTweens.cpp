#include "flow/internal/ThemeTweens.h"

#include "platform/tween/Tweens.h"

namespace Tavro::Pathlet {

engine::Tween ThemeTweens::DOColor(engine::Material& material, engine::Color endValue,
                                   float duration) {
  // The lambdas outlive this call, so they capture the material's address by value; that does not
  // keep the material alive.
  engine::Material* target = &material;
  return engine::Tweens::To(
      material, [target] { return target->color; },
      [target](engine::Color c) { target->color = c; }, endValue, duration);
}

engine::Tween ThemeTweens::DOColor(engine::Image& image, engine::Color endValue, float duration) {
  engine::Image* target = &image;
  return engine::Tweens::To(
      image, [target] { return target->color; }, [target](engine::Color c) { target->color = c; },
      endValue, duration);
}

engine::Tween ThemeTweens::DOColor(engine::Camera& camera, engine::Color endValue, float duration) {
  engine::Camera* target = &camera;
  return engine::Tweens::To(
      camera, [target] { return target->backgroundColor; },
      [target](engine::Color c) { target->backgroundColor = c; }, endValue, duration);
}

}  // namespace Tavro::Pathlet
