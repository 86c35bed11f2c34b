#!/usr/bin/python3
"""Writes the metrics of a TrueType font as a C++ source for the UI layer's text layout.

    fontmetrics.py FONT.ttf OUT.cpp

The runtime measures text without a rasteriser (the simulator and the tests have none), so the
numbers the desktop's SDL_ttf and the browser read from the font are baked in at build time:
units per em, the hhea ascent and descent (both renderers size a line by them), and for every
codepoint of the font in the blocks the game draws from, its advance and ink box, plus the
`kern` table's pairs among those glyphs. A codepoint the table lacks measures as .notdef, the
box SDL_ttf draws for it.
"""

import sys

from fontTools.ttLib import TTFont

# The Unicode blocks the game's labels use: Latin text, punctuation, and the symbols of its
# buttons and stars (★ ☆ ▶ ✕ × ⚙ ♪ ≋ ◐ ♥ ☝ ·).
BLOCKS = [
    (0x0000, 0x007F),  # Basic Latin
    (0x0080, 0x00FF),  # Latin-1 Supplement
    (0x2000, 0x206F),  # General Punctuation
    (0x2190, 0x21FF),  # Arrows
    (0x2200, 0x22FF),  # Mathematical Operators
    (0x2300, 0x23FF),  # Miscellaneous Technical
    (0x25A0, 0x25FF),  # Geometric Shapes
    (0x2600, 0x26FF),  # Miscellaneous Symbols
    (0x2700, 0x27BF),  # Dingbats
]


def ink_box(font, name):
    """The glyph's ink box in font units; all zero for a glyph without outlines (a space)."""
    glyph = font["glyf"][name]
    if glyph.numberOfContours == 0:
        return (0, 0, 0, 0)
    if glyph.isComposite():
        glyph.recalcBounds(font["glyf"])
    return (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax)


def glyph_row(font, codepoint, name):
    advance = font["hmtx"][name][0]
    x0, y0, x1, y1 = ink_box(font, name)
    return f"    {{0x{codepoint:04X}, {advance}, {x0}, {y0}, {x1}, {y1}}},"


def kerning_rows(font, codepoints_of):
    """The horizontal pairs of every format-0 subtable, as codepoint pairs sorted for lookup."""
    pairs = {}
    if "kern" in font:
        for table in font["kern"].kernTables:
            if table.format != 0 or not (table.coverage & 1):
                continue  # only horizontal kerning, as SDL_ttf and the browser apply it
            for (left, right), value in table.kernTable.items():
                for a in codepoints_of.get(left, ()):
                    for b in codepoints_of.get(right, ()):
                        pairs[(a, b)] = pairs.get((a, b), 0) + value
    return [f"    {{0x{a:04X}, 0x{b:04X}, {v}}}," for (a, b), v in sorted(pairs.items()) if v]


def main(argv):
    if len(argv) != 3:
        print("usage: fontmetrics.py FONT.ttf OUT.cpp", file=sys.stderr)
        return 2
    source, out = argv[1], argv[2]
    try:
        font = TTFont(source)
    except Exception as error:  # fontTools raises errors of its own for a file it cannot read
        print(f"fontmetrics: cannot read {source}: {error}", file=sys.stderr)
        return 1
    cmap = font.getBestCmap()
    codepoints = [c for first, last in BLOCKS for c in range(first, last + 1) if c in cmap]
    codepoints_of = {}
    for c in codepoints:
        codepoints_of.setdefault(cmap[c], []).append(c)
    notdef = font.getGlyphOrder()[0]
    glyphs = [glyph_row(font, c, cmap[c]) for c in codepoints]
    pairs = kerning_rows(font, codepoints_of)
    hhea = font["hhea"]
    lines = [
        f"// Made by tools/fontmetrics/fontmetrics.py from {source.rsplit('/', 1)[-1]}; "
        "not to be edited.",
        '#include "platform/ui/internal/FontMetrics.h"',
        "",
        "namespace engine {",
        "namespace {",
        "",
        "// codepoint, advance, ink xMin, yMin, xMax, yMax (font units), by codepoint",
        "constexpr GlyphMetrics FontTableGlyphs[] = {",
        *glyphs,
        "};",
        "// left, right, adjustment (font units), by left then right",
        "constexpr KerningPair FontTablePairs[] = {",
        *pairs,
        "};",
        "",
        "}  // namespace",
        "",
        "const FontMetrics& DejaVuSansMetrics() {",
        "  static constexpr FontMetrics metrics{",
        f"      {font['head'].unitsPerEm}, {hhea.ascent}, {hhea.descent},",
        "      FontTableGlyphs, FontTablePairs,",
        "  " + glyph_row(font, 0, notdef).strip().rstrip(",") + "};",
        "  return metrics;",
        "}",
        "",
        "}  // namespace engine",
        "",
    ]
    with open(out, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
