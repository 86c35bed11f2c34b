#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace Tavro::Pathlet {

// An entrance: each time the object is shown, its background image starts at startColor and
// eases to endColor.
class ColorFade : public engine::Component {
 public:
  engine::Color startColor, endColor;
  engine::Ref<engine::Image> bg;
  float fadeTime = 0.15f;  // seconds

 protected:
  void OnEnable() override;
};

}  // namespace Tavro::Pathlet
