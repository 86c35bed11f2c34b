// The rules on one element's box: big enough to press, and where the player can see it.
#include <cstddef>

#include "layoutcheck/internal/LayoutRules.h"

namespace layoutcheck {

void CheckTargetSize(const LayoutRecord& record, FaultSink& faults) {
  for (std::size_t i = 0; i < record.elements.size(); ++i) {
    const LayoutRect& r = record.elements[i].rect;
    if (!record.elements[i].interactive) continue;
    if (r.w < MinTargetDp - ToleranceDp || r.h < MinTargetDp - ToleranceDp)
      faults.Add(
          i, "target-size",
          Dp(r.w) + " x " + Dp(r.h) + " dp, under " + Dp(MinTargetDp) + " x " + Dp(MinTargetDp));
  }
}

// A full-screen layer may reach under the insets (a dimming does); everything else keeps to
// the safe area.
void CheckOffscreen(const LayoutRecord& record, FaultSink& faults) {
  for (std::size_t i = 0; i < record.elements.size(); ++i) {
    const LayoutElement& e = record.elements[i];
    const std::string past = Overhang(e.rect, record.screen());
    if (!past.empty()) {
      faults.Add(i, "offscreen", RectText(e.rect) + " leaves the screen (" + past + ")");
      continue;
    }
    if (e.kind == ElementKind::Panel) continue;
    const std::string unsafe = Overhang(e.rect, record.safe);
    if (!unsafe.empty())
      faults.Add(i, "offscreen",
                 RectText(e.rect) + " leaves the safe area " + RectText(record.safe) + " (" +
                     unsafe + ")");
  }
}

}  // namespace layoutcheck
