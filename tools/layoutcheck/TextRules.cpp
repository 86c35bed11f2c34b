// The rules on texts: their glyphs stay inside their boxes, and they can be read.
#include <cmath>
#include <optional>
#include <string>

#include "layoutcheck/internal/LayoutRules.h"

namespace layoutcheck {
namespace {

// The card a text sits on: the nearest card of its panel drawn before it under its centre.
std::optional<std::size_t> CardUnder(const LayoutRecord& record, std::size_t text) {
  const LayoutElement& t = record.elements[text];
  for (std::size_t i = text; i-- > 0;) {
    const LayoutElement& e = record.elements[i];
    if (e.kind == ElementKind::Card && e.panel == t.panel &&
        e.rect.Contains(t.rect.centreX(), t.rect.centreY()))
      return i;
  }
  return std::nullopt;
}

}  // namespace

void CheckTextClipped(const LayoutRecord& record, FaultSink& faults) {
  for (std::size_t i = 0; i < record.elements.size(); ++i) {
    const LayoutElement& e = record.elements[i];
    if (!e.look) continue;
    std::string left;
    const auto note = [&](const std::string& what, const LayoutRect& box) {
      const std::string by = Overhang(e.look->extent, box);
      if (!by.empty()) left += (left.empty() ? "" : "; ") + what + " (" + by + ")";
    };
    note("its rect " + RectText(e.rect), e.rect);
    if (const std::optional<std::size_t> card = CardUnder(record, i))
      note("the card " + faults.Name(*card) + " " + RectText(record.elements[*card].rect),
           record.elements[*card].rect);
    note("the screen", record.screen());
    if (!left.empty())
      faults.Add(i, "text-clipped", "extent " + RectText(e.look->extent) + " leaves " + left);
  }
}

void CheckContrast(const LayoutRecord& record, FaultSink& faults) {
  for (std::size_t i = 0; i < record.elements.size(); ++i) {
    const LayoutElement& e = record.elements[i];
    if (!e.look) continue;
    const TextLook& look = *e.look;
    const bool large = look.fontSize >= LargeTextDp;
    const double needed = large ? LargeTextContrast : TextContrast;
    const double ratio = ContrastRatio(look.colour, look.background);
    if (ratio >= needed) continue;
    std::string detail = look.colour.Text() + " on " + look.background.Text() + ": " +
                         RatioText(ratio) + ", under " + RatioText(needed) + " for " +
                         (large ? "large" : "normal") + " text (" + Dp(look.fontSize) + " dp)";
    // A simulator that works the ratio out differently is worth knowing about too.
    if (std::abs(look.recordedContrast - ratio) > 0.05)
      detail += "; the record says " + RatioText(look.recordedContrast);
    faults.Add(i, "contrast", detail);
  }
}

}  // namespace layoutcheck
