#pragma once

#include <cstdint>
#include <span>

namespace engine {

// One glyph of the font's table, in font units.
struct GlyphMetrics {
  char32_t codepoint = 0;
  std::int16_t advance = 0;
  // The ink box from the pen position on the baseline, y up; all zero for a glyph without ink.
  std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool HasInk() const { return xMax > xMin && yMax > yMin; }
};

// A kerning adjustment between two codepoints drawn side by side, in font units.
struct KerningPair {
  char32_t left = 0, right = 0;
  std::int16_t value = 0;
};

// The metrics of the font every front end draws with, made at build time from the font file
// (tools/fontmetrics), so that text is measured where nothing renders it: the simulator and the
// tests as well as the desktop and the page.
struct FontMetrics {
  int unitsPerEm = 0;
  int ascent = 0;   // hhea, above the baseline: SDL_ttf and the browser size a line by it
  int descent = 0;  // hhea, below the baseline (negative)
  std::span<const GlyphMetrics> glyphs;  // sorted by codepoint
  std::span<const KerningPair> pairs;    // sorted by left, then right
  // What a codepoint outside the table measures as: the font's .notdef box, which SDL_ttf draws
  // in its place.
  GlyphMetrics missing;

  const GlyphMetrics& Glyph(char32_t codepoint) const;
  int Kerning(char32_t left, char32_t right) const;
};

// DejaVu Sans (fonts-dejavu-core): Latin, Latin-1, punctuation, arrows, mathematical and
// technical signs, geometric shapes, symbols and dingbats. Defined in the build tree.
const FontMetrics& DejaVuSansMetrics();

}  // namespace engine
