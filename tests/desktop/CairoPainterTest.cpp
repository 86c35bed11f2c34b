#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/desktop/internal/CairoPainter.h"
#include "frontends/desktop/internal/Owned.h"
#include "frontends/desktop/internal/SpriteFolder.h"
#include "frontends/desktop/internal/TextPictures.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;

constexpr int W = 64, H = 48;
const Color Background{0, 0, 0, 1};

using Surface = desktop::OwnedSurface;

Surface Blank() {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888));
}

// A channel of the pixel at (x, y), top row first; the top byte is not part of the picture.
int Channel(const SDL_Surface* s, int x, int y, int shift) {
  const auto* row =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  return static_cast<int>((row[x] >> shift) & 0xff);
}
int Red(const SDL_Surface* s, int x, int y) {
  return Channel(s, x, y, 16);
}
int Green(const SDL_Surface* s, int x, int y) {
  return Channel(s, x, y, 8);
}

bool SamePicture(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if ((Red(a, x, y) != Red(b, x, y)) || Green(a, x, y) != Green(b, x, y) ||
          Channel(a, x, y, 0) != Channel(b, x, y, 0))
        return false;
  return true;
}

// A red square, a green bar whose right end moves, and a label: in list pixels (origin at the
// bottom left).
DrawList Frame(float barEnd, float squareX = 4, const char* label = "7") {
  DrawList list;
  list.Reset(W, H, Background);
  list.AddQuad({1, 0, 0, 1}, {squareX, 4}, {squareX + 12, 4}, {squareX + 12, 16}, {squareX, 16});
  list.AddQuad({0, 1, 0, 1}, {4, 30}, {barEnd, 30}, {barEnd, 40}, {4, 40});
  list.AddText({label, {40, 0, 20, 20}, 14, {1, 1, 1, 1}, 4});
  return list;
}

// Frames painted over the kept layer of earlier frames must equal the same frames painted on
// their own; the sequence walks through taking, using, and dropping the layer.
TEST(CairoPainter, AFrameOverTheKeptLayerEqualsTheFramePaintedWhole) {
  const std::vector<DrawList> frames = {
      Frame(30),         Frame(30),      // the same twice: the whole frame is kept
      Frame(33.5f),      Frame(36.25f),  // the bar moves: square kept, bar painted over it
      Frame(36.25f),                     // a pause: the kept square stays what is kept
      Frame(40, 6),                      // the square moves too: nothing kept applies
      Frame(40, 6, "8"), Frame(41, 6, "8"),
  };
  desktop::CairoPainter painter(desktop::TextRasterizer::DefaultFont, {});
  Surface target = Blank();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    painter.Paint(frames[i], target.get());
    desktop::CairoPainter fresh(desktop::TextRasterizer::DefaultFont, {});
    Surface alone = Blank();
    fresh.Paint(frames[i], alone.get());
    EXPECT_TRUE(SamePicture(target.get(), alone.get())) << "frame " << i;
  }
  // The label is there: white glyph pixels inside its box, at the bottom right.
  int lit = 0;
  for (int y = H - 20; y < H; ++y)
    for (int x = 40; x < 60; ++x)
      lit += Red(target.get(), x, y) > 200 && Green(target.get(), x, y) > 200;
  EXPECT_GT(lit, 5);
  EXPECT_EQ(painter.framesFromLayer(), 2) << "frames 3 and 4 start from the kept square";
}

TEST(CairoPainter, EdgesThatCutAPixelBlendIt) {
  desktop::CairoPainter painter(desktop::TextRasterizer::DefaultFont, {});
  Surface target = Blank();
  DrawList list;
  list.Reset(W, H, Background);
  // Left edge on a pixel boundary, right edge through the middle of column 20.
  list.AddQuad({1, 0, 0, 1}, {10, 10}, {20.5f, 10}, {20.5f, 30}, {10, 30});
  painter.Paint(list, target.get());
  int y = H - 20;
  EXPECT_EQ(Red(target.get(), 9, y), 0);
  EXPECT_EQ(Red(target.get(), 10, y), 255);
  EXPECT_EQ(Red(target.get(), 19, y), 255);
  EXPECT_NEAR(Red(target.get(), 20, y), 128, 20);
  EXPECT_EQ(Red(target.get(), 21, y), 0);
}

TEST(CairoPainter, SpritesFromTheFolderOnlyByPlainName) {
  test_support::TempDir dir;
  {
    Surface dot(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(dot.get(), nullptr, SDL_MapRGBA(dot->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(dot.get(), (dir.path() / "dot.png").c_str()), 0);
  }
  for (const char* bad : {"", "../dot", "/etc/passwd", ".hidden", "a/b", "dot\\x"})
    EXPECT_FALSE(desktop::SpriteFolder::IsPlainName(bad)) << bad;
  EXPECT_TRUE(desktop::SpriteFolder::IsPlainName("button_play-2.big"));

  desktop::CairoPainter painter(desktop::TextRasterizer::DefaultFont, dir.path());
  auto image = [](DrawList& list, const std::string& sprite, float x, Color tint = {1, 0, 0, 1}) {
    DrawList::Triangles& batch = list.AddTriangles(tint, sprite);
    batch.vertices = {{x, 10}, {x + 10, 10}, {x + 10, 20}, {x, 20}};
    batch.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    batch.indices = {0, 1, 2, 0, 2, 3};
    batch.outline = {0, 1, 2, 3};
  };
  engine::LogCapture log;
  Surface target = Blank();
  for (int frame = 0; frame < 2; ++frame) {
    DrawList list;
    list.Reset(W, H, Background);
    image(list, "dot", 2);      // green picture times a red tint: black
    image(list, "../dot", 20);  // refused: the batch's own colour
    image(list, "missing", 40);
    painter.Paint(list, target.get());
  }
  int y = H - 15;
  EXPECT_EQ(Red(target.get(), 7, y), 0);
  EXPECT_EQ(Green(target.get(), 7, y), 0);
  EXPECT_EQ(Red(target.get(), 25, y), 255);
  EXPECT_EQ(Red(target.get(), 45, y), 255);
  EXPECT_EQ(log.CountErrors(), 2) << "one line per bad name, not one per frame";
  EXPECT_TRUE(log.Contains("\"../dot\" is drawn as its colour: not a plain file name"));
  EXPECT_TRUE(log.Contains("missing.png"));

  // Untinted, the picture shows as it is.
  DrawList list;
  list.Reset(W, H, Background);
  image(list, "dot", 2, {1, 1, 1, 1});
  painter.Paint(list, target.get());
  EXPECT_EQ(Green(target.get(), 7, y), 255);
  EXPECT_EQ(Red(target.get(), 7, y), 0);
}

}  // namespace
