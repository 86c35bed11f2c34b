#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/desktop/internal/DrawConversions.h"
#include "frontends/desktop/internal/Owned.h"
#include "frontends/desktop/internal/TextPictures.h"
#include "platform/render/DrawList.h"
#include "platform/ui/TextLayout.h"

// The runtime's measure of text (TextLayout) against the desktop's drawing of it (SDL_ttf, as
// TextRasterizer sets it up), so that what the layout says fits is what the player sees.
namespace {

// Lines the game draws and lines that stress the table: kerning pairs, symbols, long runs of
// one letter (a rounding per glyph would add up there).
const std::vector<std::string> MeasuredLines = {
    "Level 12",
    "Level complete!",
    "Tap a star to rate the game",
    "Please try again in a moment.",
    "Next  ▶",
    "★ ★ ★",
    "☆☆☆",
    "♪  Sound",
    "≋  Haptics",
    "✕ × ⚙ ◐ ♥ ☝ ·",
    "AV",
    "Te",
    "AVATAR Tower WAVE To Ye",
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
    "WWWWWWWWWWWWWWWWWWWW",
    "Fps: 59.9",
};
const std::vector<int> MeasuredSizes = {14, 18, 24, 36, 48, 72, 120};

// Within a pixel or 2 % of the width, whichever is larger. Measured: 0.99 px at worst (SDL_ttf
// floors each glyph's pen to a whole pixel); with SDL_ttf's defaults it was 102 px (no kerning
// at all) and 13.6 px once kerned (full hinting rounds each advance).
float AdvanceBound(float width) {
  return std::max(1.f, 0.02f * width);
}

TEST(TextMeasure, LineAdvanceAgreesWithSdlTtf) {
  desktop::TextRasterizer ttf;
  for (const std::string& line : MeasuredLines) {
    for (int pixels : MeasuredSizes) {
      int w = 0, h = 0;
      ASSERT_TRUE(ttf.Size(line, pixels, w, h));
      float ours = engine::LineAdvance(line, static_cast<float>(pixels));
      EXPECT_NEAR(ours, static_cast<float>(w), AdvanceBound(ours)) << line << " at " << pixels;
    }
  }
}

// The pixels of a picture that hold any ink, as a box in picture pixels (top row 0).
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom one past the ink
};

PixelBox InkedPixels(const SDL_Surface* s) {
  PixelBox box{s->w, s->h, 0, 0};
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) == 0) continue;  // ARGB8888: alpha is the glyphs' coverage
      box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

struct InkCase {
  std::string text;
  int pixels;
};

// The extent, placed as the desktop places the line's picture (its top left at the line box's
// top left for an upper-left label), against the inked pixels of the picture.
TEST(TextMeasure, ExtentIsTheInkOfSdlTtfsPicture) {
  const std::vector<InkCase> cases = {
      {"Level complete!", 36}, {"★ ★ ★", 48}, {"AV", 72}, {"gjpqy", 40},
      {"Tap a star", 18},      {"✕", 120},    {"·", 64},  {"Next  ▶", 24},
  };
  desktop::TextRasterizer ttf;
  for (const InkCase& c : cases) {
    desktop::OwnedSurface picture(ttf.Render(c.text, c.pixels, {255, 255, 255, 255}));
    ASSERT_TRUE(picture) << c.text;
    engine::Text label(c.text);
    label.fontSize = static_cast<float>(c.pixels);
    label.alignment = engine::Text::Align::UpperLeft;
    const engine::Rect box{100, 200, 2000, 300};
    engine::LaidOutText laid = engine::LayOutText(label, box, 1);
    const engine::Rect& e = laid.extent;
    float boxTop = box.y + box.height;
    PixelBox ink = InkedPixels(picture.get());
    SCOPED_TRACE(c.text + " at " + std::to_string(c.pixels));
    // Anti-aliasing inks every pixel an edge passes through, and light hinting moves horizontal
    // edges to whole pixels; SDL_ttf also puts the baseline at the ascent rounded up to a whole
    // pixel, up to a pixel below the layout's. Measured: within 1.2 px across, 1.6 px up and
    // down.
    EXPECT_NEAR(e.x - box.x, static_cast<float>(ink.left), 1.5f);
    EXPECT_NEAR(e.x + e.width - box.x, static_cast<float>(ink.right), 1.5f);
    EXPECT_NEAR(boxTop - (e.y + e.height), static_cast<float>(ink.top), 2.f);
    EXPECT_NEAR(boxTop - e.y, static_cast<float>(ink.bottom), 2.f);
  }
}

// A one-line label is drawn as before: its line's run, in the line's box, puts SDL_ttf's
// picture where the label's own box put it, in each of the nine alignments.
TEST(TextMeasure, ALinesRunPlacesThePictureAsTheLabelsBoxDid) {
  desktop::TextRasterizer ttf;
  const engine::Rect box{40, 60, 500, 120};
  for (int align = 0; align < 9; ++align) {
    engine::Text label("Level complete!");
    label.alignment = static_cast<engine::Text::Align>(align);
    engine::LaidOutText laid = engine::LayOutText(label, box, 1);
    ASSERT_EQ(laid.lines.size(), 1u);
    int w = 0, h = 0;
    ASSERT_TRUE(ttf.Size(label.text, static_cast<int>(laid.fontPixels), w, h));
    engine::DrawList::TextRun before{label.text, box, laid.fontPixels, {1, 1, 1, 1}, align};
    engine::DrawList::TextRun line = before;
    line.box = laid.lines[0].box;
    const float flip = 1000;
    desktop::TextBox was = desktop::PlaceText(before, w, h, 1, 1, flip);
    desktop::TextBox now = desktop::PlaceText(line, w, h, 1, 1, flip);
    EXPECT_NEAR(now.x, was.x, 1e-3) << align;
    EXPECT_NEAR(now.y, was.y, 1e-3) << align;
  }
}

}  // namespace
