#include "platform/ui/internal/FontMetrics.h"

#include <algorithm>

namespace engine {

const GlyphMetrics& FontMetrics::Glyph(char32_t codepoint) const {
  auto found = std::lower_bound(
      glyphs.begin(), glyphs.end(), codepoint,
      [](const GlyphMetrics& glyph, char32_t wanted) { return glyph.codepoint < wanted; });
  return found != glyphs.end() && found->codepoint == codepoint ? *found : missing;
}

int FontMetrics::Kerning(char32_t left, char32_t right) const {
  auto found = std::lower_bound(pairs.begin(), pairs.end(), KerningPair{left, right, 0},
                                [](const KerningPair& a, const KerningPair& b) {
                                  return a.left != b.left ? a.left < b.left : a.right < b.right;
                                });
  return found != pairs.end() && found->left == left && found->right == right ? found->value : 0;
}

}  // namespace engine
