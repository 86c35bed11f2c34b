#pragma once

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Tavro::Pathlet {

// Colour tweens of the things a theme recolours. Each tween stops by itself once its target is
// torn down, so a shared material freed mid-change is never written to.
class ThemeTweens {
 public:
  ThemeTweens() = delete;

  static engine::Tween DOColor(engine::Material& material, engine::Color endValue, float duration);
  static engine::Tween DOColor(engine::Image& image, engine::Color endValue, float duration);
  // The camera's background colour.
  static engine::Tween DOColor(engine::Camera& camera, engine::Color endValue, float duration);
};

}  // namespace Tavro::Pathlet
