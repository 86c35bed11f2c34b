/*
 * Limits the fill on the way in: 1.5 is stored as 1.
 */
#include "platform/ui/Image.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  fillAmount_ = Clamp01(amount);
}

}  // namespace engine
