#include "shell/RectBannerSpot.h"

#include <algorithm>

#include "ads/AdsCaller.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {

// The format's own size, dp.
constexpr float MRecWidthDp = 300;
constexpr float MRecHeightDp = 250;

}  // namespace

void RectBannerSpot::Place() {
  const engine::RectTransform* box = card.get();
  if (!box || !AdsCaller::Instance) return;
  const float density = engine::Screen::dpi() > 0 ? engine::Screen::dpi() / 160 : 1.f;
  const engine::Rect r = box->ScreenRect();
  const float screenWidthDp = static_cast<float>(engine::Screen::width()) / density;
  const float screenHeight = static_cast<float>(engine::Screen::height());
  const float topDp = (screenHeight - r.y) / density + gapDp;
  float width = MRecWidthDp;
  if (const engine::RectTransform* under = keepClear.get()) {
    const engine::Rect f = under->ScreenRect();
    const float roomDp = (screenHeight - (f.y + f.height)) / density - gapDp - topDp;
    width = std::clamp(roomDp * MRecWidthDp / MRecHeightDp, 0.f, MRecWidthDp);
  }
  AdsCaller::Instance->PlaceRectBanner({(screenWidthDp - width) / 2, topDp}, width);
}
