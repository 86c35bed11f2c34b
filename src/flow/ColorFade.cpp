#include "flow/ColorFade.h"

#include "flow/internal/ThemeTweens.h"

namespace Tavro::Pathlet {

void ColorFade::OnEnable() {
  engine::Image* image = bg.get();
  if (!image) return;
  image->color = startColor;
  ThemeTweens::DOColor(*image, endColor, fadeTime);
}

}  // namespace Tavro::Pathlet
