#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/ui/internal/FontMetrics.h"

namespace engine {
namespace {

// Width comparisons allow a hundredth of a pixel: a text shrunk to its box's exact width must
// still fit after the float arithmetic.
constexpr float FitSlack = 0.01f;

const FontMetrics& Font() {
  return DejaVuSansMetrics();
}

// The codepoint at `at`, moving past it. A malformed or cut sequence is U+FFFD for one byte, so
// bad input still measures (as .notdef) and the walk always moves on.
char32_t NextCodepoint(std::string_view s, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(at);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || at + length > s.size()) {
    ++at;
    return lead < 0x80 ? lead : 0xFFFD;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  at += length;
  return c;
}

// A line break takes no room and kerns with nothing.
int Advance(char32_t c) {
  return c == '\n' ? 0 : Font().Glyph(c).advance;
}
int Kerning(char32_t left, char32_t right) {
  return left == '\n' || right == '\n' ? 0 : Font().Kerning(left, right);
}

// A text's codepoints with their pen positions in font units, so that the width of any run of
// them is two look-ups.
struct Measured {
  std::vector<char32_t> codepoints;
  std::vector<std::size_t> bytes;  // where each codepoint starts in the text, and the text's end
  std::vector<int> pen;            // before each codepoint, and after the last
  std::vector<int> kernAfter;      // between each codepoint and the next; in pen already

  explicit Measured(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      bytes.push_back(at);
      codepoints.push_back(NextCodepoint(text, at));
    }
    bytes.push_back(text.size());
    pen.push_back(0);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
      kernAfter.push_back(i + 1 < codepoints.size() ? Kerning(codepoints[i], codepoints[i + 1])
                                                    : 0);
      pen.push_back(pen.back() + Advance(codepoints[i]) + kernAfter.back());
    }
  }
  std::size_t size() const { return codepoints.size(); }
  bool Space(std::size_t i) const { return codepoints[i] == ' '; }
  // The advance of codepoints [a, b): no kerning with the one after the run.
  int Width(std::size_t a, std::size_t b) const {
    return b > a ? pen[b] - pen[a] - kernAfter[b - 1] : 0;
  }
};

struct Span {
  std::size_t begin, end;
};

// The longest run from `start` that fits `maxUnits`, broken after a word, or between characters
// when the first word alone is too wide; `next` is where the following line starts (the spaces
// at the break belong to neither line).
Span NextLine(const Measured& m, std::size_t start, std::size_t stop, float maxUnits,
              std::size_t& next) {
  std::size_t best = start;
  for (std::size_t i = start; i < stop;) {
    std::size_t j = i;
    while (j < stop && m.Space(j)) ++j;
    while (j < stop && !m.Space(j)) ++j;
    if (static_cast<float>(m.Width(start, j)) > maxUnits) break;
    best = i = j;
  }
  if (best == start) {  // always at least one character, so the walk moves on
    best = start + 1;
    while (best < stop && static_cast<float>(m.Width(start, best + 1)) <= maxUnits) ++best;
  }
  next = best;
  while (next < stop && m.Space(next)) ++next;
  return {start, best};
}

// The text's lines: one a paragraph ('\n'), each paragraph broken to fit when wrapping.
void BreakLines(const Measured& m, bool wrap, float maxUnits, std::vector<Span>& out) {
  out.clear();
  if (m.size() == 0) return;
  for (std::size_t start = 0;;) {
    std::size_t stop = start;
    while (stop < m.size() && m.codepoints[stop] != '\n') ++stop;
    if (!wrap || start == stop) {
      out.push_back({start, stop});
    } else {
      for (std::size_t at = start; at < stop;) out.push_back(NextLine(m, at, stop, maxUnits, at));
    }
    if (stop == m.size()) return;
    start = stop + 1;
  }
}

float UnitPixels(float fontPixels) {
  return fontPixels / static_cast<float>(Font().unitsPerEm);
}

// The widest line the box takes, in font units at `fontPixels`.
float MaxUnits(Rect box, float fontPixels) {
  float k = UnitPixels(fontPixels);
  return k > 0 ? (box.width + FitSlack) / k : std::numeric_limits<float>::infinity();
}

bool Fits(const Measured& m, const std::vector<Span>& spans, Rect box, float fontPixels) {
  float k = UnitPixels(fontPixels);
  if (static_cast<float>(spans.size()) * LineHeight(fontPixels) > box.height + FitSlack)
    return false;
  return std::all_of(spans.begin(), spans.end(), [&](Span s) {
    return static_cast<float>(m.Width(s.begin, s.end)) * k <= box.width + FitSlack;
  });
}

// The largest size from minPixels up to (not including) fullPixels at which the text fits: a
// whole pixel size, found by halving (fitting grows as the size falls, but for the rare wrap
// that a smaller size breaks worse), or minPixels when no whole size above it fits.
float ShrunkPixels(const Measured& m, const Text& text, Rect box, float fullPixels, float minPixels,
                   std::vector<Span>& spans) {
  auto lo = static_cast<int>(std::ceil(minPixels));
  int hi = static_cast<int>(std::ceil(fullPixels)) - 1;
  float best = minPixels;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    auto size = static_cast<float>(mid);
    BreakLines(m, text.wrap, MaxUnits(box, size), spans);
    if (Fits(m, spans, box, size)) {
      best = size;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

// Grows `extent` by the ink of one line's glyphs, its pen starting at `x` on `baseline`.
void AddInk(const Measured& m, Span s, float x, float baseline, float k, bool& any, Rect& extent) {
  float x0 = extent.x, y0 = extent.y;
  float x1 = x0 + extent.width, y1 = y0 + extent.height;
  for (std::size_t i = s.begin; i < s.end; ++i) {
    if (m.codepoints[i] == '\n') continue;
    const GlyphMetrics& g = Font().Glyph(m.codepoints[i]);
    if (!g.HasInk()) continue;
    float pen = x + static_cast<float>(m.pen[i] - m.pen[s.begin]) * k;
    float gx0 = pen + g.xMin * k, gx1 = pen + g.xMax * k;
    float gy0 = baseline + g.yMin * k, gy1 = baseline + g.yMax * k;
    if (!any) {
      x0 = gx0, y0 = gy0, x1 = gx1, y1 = gy1;
      any = true;
    } else {
      x0 = std::min(x0, gx0), y0 = std::min(y0, gy0);
      x1 = std::max(x1, gx1), y1 = std::max(y1, gy1);
    }
  }
  extent = {x0, y0, x1 - x0, y1 - y0};
}

// The lines at one size, the block aligned in the box as the backends align one line.
LaidOutText PlaceLines(const Measured& m, std::string_view source, const std::vector<Span>& spans,
                       const Text& text, Rect box, float fontPixels) {
  LaidOutText out;
  out.fontPixels = fontPixels;
  out.fits = Fits(m, spans, box, fontPixels);
  auto align = static_cast<int>(text.alignment);
  float column = static_cast<float>(align % 3) / 2, row = static_cast<float>(align / 3) / 2;
  float k = UnitPixels(fontPixels), line = LineHeight(fontPixels);
  float boxTop = box.y + box.height;
  float blockTop = boxTop - (box.height - static_cast<float>(spans.size()) * line) * row;
  // Blank: an empty extent at the point the alignment pins in the box.
  out.extent = {box.x + box.width * column, boxTop - box.height * row, 0, 0};
  bool any = false;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    Span s = spans[i];
    float width = static_cast<float>(m.Width(s.begin, s.end)) * k;
    float top = blockTop - static_cast<float>(i) * line;
    Rect lineBox{box.x + (box.width - width) * column, top - line, width, line};
    out.lines.push_back(
        {std::string(source.substr(m.bytes[s.begin], m.bytes[s.end] - m.bytes[s.begin])), lineBox});
    AddInk(m, s, lineBox.x, top - static_cast<float>(Font().ascent) * k, k, any, out.extent);
  }
  return out;
}

}  // namespace

float LineHeight(float fontPixels) {
  return static_cast<float>(Font().ascent - Font().descent) * UnitPixels(fontPixels);
}

float LineAdvance(std::string_view utf8, float fontPixels) {
  int units = 0;
  char32_t previous = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    bool first = at == 0;
    char32_t c = NextCodepoint(utf8, at);
    units += Advance(c) + (first ? 0 : Kerning(previous, c));
    previous = c;
  }
  return static_cast<float>(units) * UnitPixels(fontPixels);
}

LaidOutText LayOutText(const Text& text, Rect box, float pixelsPerUnit) {
  Measured m(text.text);
  float fontPixels = std::max(0.f, text.fontSize * pixelsPerUnit);
  std::vector<Span> spans;
  BreakLines(m, text.wrap,
             text.wrap ? MaxUnits(box, fontPixels) : std::numeric_limits<float>::infinity(), spans);
  float minPixels = text.minFontSize * pixelsPerUnit;
  if (text.minFontSize > 0 && minPixels < fontPixels && !Fits(m, spans, box, fontPixels)) {
    fontPixels = ShrunkPixels(m, text, box, fontPixels, minPixels, spans);
    BreakLines(m, text.wrap, MaxUnits(box, fontPixels), spans);
  }
  return PlaceLines(m, text.text, spans, text, box, fontPixels);
}

}  // namespace engine
