// The rules between two elements: touch targets apart from each other, and nothing a player
// reads or presses hidden under another panel's box.
#include <cstddef>

#include "layoutcheck/internal/LayoutRules.h"

namespace layoutcheck {
namespace {

std::string SharedText(const LayoutRect& a, const LayoutRect& b) {
  const Shared shared = SharedBy(a, b);
  return Dp(shared.w) + " x " + Dp(shared.h) + " dp";
}

const char* KindName(ElementKind kind) {
  return kind == ElementKind::Ad ? "ad" : "card";
}

}  // namespace

bool Overlapping(const LayoutRect& a, const LayoutRect& b) {
  const Shared shared = SharedBy(a, b);
  return shared.w > ToleranceDp && shared.h > ToleranceDp;
}

// Whether `inner`'s path lies under `outer`'s: a button's own label.
bool Under(const LayoutElement& inner, const LayoutElement& outer) {
  return inner.path.size() > outer.path.size() && inner.path.starts_with(outer.path) &&
         inner.path[outer.path.size()] == '/';
}

// Two targets on each other, or a text running into a target it is not the label of (a title
// into its card's close button).
void CheckOverlap(const LayoutRecord& record, FaultSink& faults) {
  const auto& all = record.elements;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; all[i].interactive && j < all.size(); ++j)
      if (all[j].interactive && Overlapping(all[i].rect, all[j].rect))
        faults.Add(i, "overlap",
                   "overlaps " + faults.Name(j) + " by " + SharedText(all[i].rect, all[j].rect));
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!all[i].look) continue;
    for (std::size_t j = 0; j < all.size(); ++j)
      if (all[j].interactive && all[j].panel == all[i].panel && !Under(all[i], all[j]) &&
          Overlapping(all[i].look->extent, all[j].rect)) {
        faults.Add(
            i, "overlap",
            "runs into " + faults.Name(j) + " by " + SharedText(all[i].look->extent, all[j].rect));
        break;
      }
  }
}

void CheckSpacing(const LayoutRecord& record, FaultSink& faults) {
  const auto& all = record.elements;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; all[i].interactive && j < all.size(); ++j) {
      if (!all[j].interactive || Overlapping(all[i].rect, all[j].rect)) continue;
      const double gap = GapBetween(all[i].rect, all[j].rect);
      if (gap < MinSpacingDp - ToleranceDp)
        faults.Add(i, "spacing",
                   Dp(gap) + " dp from " + faults.Name(j) + ", under " + Dp(MinSpacingDp));
    }
}

// One fault for each element under another panel's card or ad, naming the first that covers it:
// every interactive element, and the HUD's texts, which the player reads while playing. What a
// modal dialog hides of the panel beneath it is the dialog's business.
void CheckCovered(const LayoutRecord& record, FaultSink& faults) {
  const auto& all = record.elements;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const bool hudText = all[i].kind == ElementKind::Text && !all[i].panel;
    if (!all[i].interactive && !hudText) continue;
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const LayoutElement& over = all[j];
      if ((over.kind != ElementKind::Card && over.kind != ElementKind::Ad) ||
          over.panel == all[i].panel || !Overlapping(all[i].rect, over.rect))
        continue;
      // An ad is its own panel; its name says it.
      const std::string panel = over.panel.value_or("the HUD");
      faults.Add(i, "covered",
                 std::string("under the ") + KindName(over.kind) + " " + faults.Name(j) +
                     (panel == faults.Name(j) ? "" : " of " + panel) + " by " +
                     SharedText(all[i].rect, over.rect));
      break;
    }
  }
}

}  // namespace layoutcheck
