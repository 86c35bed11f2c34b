// The rules on the drawing: its lines stand out from what is behind them, and the finished
// drawing is not hidden while the level-complete panel shows it.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "layoutcheck/internal/LayoutRules.h"

namespace layoutcheck {

void CheckLineContrast(const LayoutRecord& record, FaultSink& faults) {
  if (!record.level) return;
  const LayoutLevel& level = *record.level;
  const std::pair<const char*, Colour> lines[] = {
      {"basic", level.basic}, {"filled", level.filled}, {"fail", level.fail}};
  for (const auto& [name, colour] : lines) {
    const double ratio = ContrastRatio(colour, level.background);
    if (ratio >= LineContrast) continue;
    faults.AddNamed("level", "line-contrast",
                    std::string("the ") + name + " line " + colour.Text() + " on " +
                        level.background.Text() + ": " + RatioText(ratio) + ", under " +
                        RatioText(LineContrast));
  }
}

void CheckDrawingCovered(const LayoutRecord& record, FaultSink& faults) {
  if (!record.level) return;
  const auto& all = record.elements;
  const bool complete = std::any_of(
      all.begin(), all.end(), [](const LayoutElement& e) { return e.panel == LevelCompletePanel; });
  if (!complete) return;
  const LayoutRect& drawing = record.level->rect;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].kind != ElementKind::Card && all[i].kind != ElementKind::Ad) continue;
    if (!Overlapping(all[i].rect, drawing)) continue;
    const Shared shared = SharedBy(all[i].rect, drawing);
    faults.Add(i, "drawing-covered",
               "covers " + Dp(shared.w) + " x " + Dp(shared.h) + " dp of the drawing " +
                   RectText(drawing) + " while " + LevelCompletePanel + " shows");
  }
}

}  // namespace layoutcheck
