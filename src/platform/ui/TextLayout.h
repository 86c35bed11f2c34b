#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace engine {

// One line of a laid-out text.
struct TextLine {
  std::string text;
  // Pixels, bottom-left origin: the line's advance wide and one line height tall, where the
  // backends place the picture of the line (its top at the line's top, the baseline one ascent
  // below it).
  Rect box;
};

struct LaidOutText {
  std::vector<TextLine> lines;
  float fontPixels = 0;  // the em size used, pixels (after any shrinking)
  Rect extent;           // pixels: the ink box of all lines' glyphs; zero size when blank
  bool fits = true;      // every line's box within the label's box at fontPixels
};

// A label's text as the front ends draw it, measured with the font's table (FontMetrics.h):
// broken into lines (at '\n', and at spaces when `wrap`), shrunk toward `minFontSize` when it
// does not fit, and the block of lines aligned in the box by `alignment` as the backends align
// one line. `box` is the label's rect in pixels; `pixelsPerUnit` turns fontSize (reference
// units) into pixels (the canvas's scaleFactor()).
//
// A shrunk size is a whole number of pixels (or minFontSize itself): the desktop renders whole
// pixel sizes, and one rounded up would draw wider than measured.
LaidOutText LayOutText(const Text& text, Rect box, float pixelsPerUnit);

// The advance width of one line, pixels, at an em size (kerning included). A codepoint the
// font's table lacks measures as the font's .notdef; bad UTF-8 measures as one .notdef a byte.
float LineAdvance(std::string_view utf8, float fontPixels);

// The height of one line, pixels, at an em size: the font's ascent less its descent.
float LineHeight(float fontPixels);

}  // namespace engine
