#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  std::string sprite;  // a sprite name; the front end maps names to pictures
  FillMethod fillMethod = FillMethod::None;
  // Where the fill starts: 0 left/bottom/top of the circle, 1 right/top/right, as the method says.
  int fillOrigin = 0;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
