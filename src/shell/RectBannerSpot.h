#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class RectTransform;
}

// Puts the medium rectangle just under a pop-up's card while the pop-up is open, so that the
// ad and the card share the screen without covering each other or the top bar: centred across
// the screen, `gapDp` under the card, and smaller than its format where it would otherwise reach
// down to `keepClear` (what must stay uncovered under it, if set).
class RectBannerSpot : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> card;
  engine::Ref<engine::RectTransform> keepClear;
  float gapDp = 12;

  void Place();

 protected:
  void OnEnable() override { Place(); }
};
