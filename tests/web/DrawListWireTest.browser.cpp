#include "frontends/web/internal/DrawListWire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The frame buffer the page's painter reads (page-painter.js): what it holds must be exactly
// what the painter walks, or the canvas shows garbage with no error anywhere.

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;
using web::DrawListWire;
using Op = DrawListWire::Op;

struct Loop {
  std::vector<Vec2> points;
};
struct Command {
  Op op = Op::End;
  std::uint32_t rgba = 0;
  std::vector<Loop> loops;      // Fill, Sprite
  std::string text;             // Text; the sprite's name
  std::vector<float> numbers;   // Sprite: its map; Text: size, box x y w h
  std::uint32_t alignment = 0;  // Text
};
struct Frame {
  std::uint32_t width = 0, height = 0, clear = 0;
  std::vector<Command> commands;
  bool ended = false;
};

// Walks a buffer as the painter does; a malformed one fails the test.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint32_t>& words) : words_(words) {}

  Frame Read() {
    Frame frame;
    EXPECT_EQ(Next(), DrawListWire::Magic);
    frame.width = Next();
    frame.height = Next();
    frame.clear = Next();
    while (at_ < words_.size()) {
      Command c;
      c.op = static_cast<Op>(Next());
      if (c.op == Op::End) {
        frame.ended = true;
        break;
      }
      c.rgba = Next();
      if (c.op == Op::Text) {
        c.numbers.push_back(Float());
        c.alignment = Next();
        for (int i = 0; i < 4; ++i) c.numbers.push_back(Float());
        c.text = Text();
      } else {
        if (c.op == Op::Sprite) {
          c.text = Text();
          for (int i = 0; i < 6; ++i) c.numbers.push_back(Float());
        }
        const std::uint32_t loops = Next();
        for (std::uint32_t l = 0; l < loops; ++l) {
          Loop loop;
          const std::uint32_t n = Next();
          for (std::uint32_t i = 0; i < n; ++i) loop.points.push_back({Float(), Float()});
          c.loops.push_back(loop);
        }
      }
      frame.commands.push_back(c);
    }
    EXPECT_TRUE(frame.ended) << "no end mark";
    EXPECT_EQ(at_, words_.size()) << "words after the end mark";
    return frame;
  }

 private:
  std::uint32_t Next() {
    if (at_ >= words_.size()) {
      ADD_FAILURE() << "read past the buffer";
      return 0;
    }
    return words_[at_++];
  }
  float Float() { return DrawListWire::WordFloat(Next()); }
  std::string Text() {
    const std::uint32_t n = Next();
    std::string out;
    for (std::uint32_t i = 0; i < n; i += 4) {
      const std::uint32_t w = Next();
      for (std::uint32_t b = 0; b < 4 && i + b < n; ++b)
        out += static_cast<char>((w >> (8 * b)) & 0xff);
      // The padding is zeros.
      for (std::uint32_t b = n - i; b < 4 && i + 4 > n; ++b) EXPECT_EQ((w >> (8 * b)) & 0xff, 0u);
    }
    return out;
  }

  const std::vector<std::uint32_t>& words_;
  std::size_t at_ = 0;
};

Frame Written(const DrawList& list, int width, int height) {
  std::vector<std::uint32_t> words;
  DrawListWire::Write(list, width, height, words);
  return Reader(words).Read();
}

float Area(const Loop& loop) {
  float twice = 0;
  for (std::size_t i = 0; i < loop.points.size(); ++i) {
    const Vec2 a = loop.points[i], b = loop.points[(i + 1) % loop.points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

constexpr Color Red{1, 0, 0, 1};

TEST(DrawListWire, HeaderGivesTheCanvasAndAnOpaqueClearColour) {
  DrawList list;
  list.Reset(100, 200, Color{0.07f, 0.094f, 0.149f, 0.5f});
  const Frame frame = Written(list, 300, 600);
  EXPECT_EQ(frame.width, 300u);
  EXPECT_EQ(frame.height, 600u);
  EXPECT_EQ(frame.clear, 0x121826ffu);
  EXPECT_TRUE(frame.commands.empty());
}

TEST(DrawListWire, ColoursRoundAndClampEachChannel) {
  EXPECT_EQ(DrawListWire::Rgba({1, 0, 0.5f, 1}), 0xff0080ffu);
  EXPECT_EQ(DrawListWire::Rgba({2, -1, 0.001f, 0.999f}), 0xff0000ffu);
}

// The list's pixels (origin bottom left) become the canvas's (origin top left), scaled.
TEST(DrawListWire, OutlineLoopsAreWrittenInCanvasPixels) {
  DrawList list;
  list.Reset(100, 200, {});
  DrawList::Triangles& batch = list.AddTriangles(Red);
  batch.vertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {50, 50}, {60, 50}, {55, 60}};
  batch.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6};
  batch.outline = {0, 1, 2, 3, DrawList::OutlineBreak, 4, 5, 99, 6};
  const Frame frame = Written(list, 200, 400);
  ASSERT_EQ(frame.commands.size(), 1u);
  const Command& fill = frame.commands[0];
  EXPECT_EQ(fill.op, Op::Fill);
  EXPECT_EQ(fill.rgba, 0xff0000ffu);
  ASSERT_EQ(fill.loops.size(), 2u);
  EXPECT_EQ(fill.loops[0].points, (std::vector<Vec2>{{0, 400}, {20, 400}, {20, 380}, {0, 380}}));
  // The index out of range is left out, not read.
  EXPECT_EQ(fill.loops[1].points, (std::vector<Vec2>{{100, 300}, {120, 300}, {110, 280}}));
}

// Without an outline every triangle is its own loop, all turned the same way, so that under
// the non-zero rule they add up instead of cancelling where they overlap.
TEST(DrawListWire, TrianglesWithoutOutlineAreAllTurnedTheSameWay) {
  DrawList list;
  list.Reset(100, 100, {});
  DrawList::Triangles& batch = list.AddTriangles(Red);
  batch.vertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  batch.indices = {0, 1, 2, 0, 3, 2, 0, 1, 7};  // one each way round, one with a bad index
  const Frame frame = Written(list, 100, 100);
  ASSERT_EQ(frame.commands.size(), 1u);
  ASSERT_EQ(frame.commands[0].loops.size(), 2u);
  const float first = Area(frame.commands[0].loops[0]);
  const float second = Area(frame.commands[0].loops[1]);
  EXPECT_NE(first, 0);
  EXPECT_GT(first * second, 0) << "the triangles would cancel where they overlap";
}

TEST(DrawListWire, WritesNothingForWhatWouldNotShow) {
  DrawList list;
  list.Reset(100, 100, {});
  list.AddQuad(Color{1, 1, 1, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
  DrawList::Triangles& two = list.AddTriangles(Red);
  two.vertices = {{0, 0}, {1, 0}};
  two.indices = {0, 1};
  list.AddText("", {0, 0, 10, 10}, 12, Red, 4);
  list.AddText("hidden", {0, 0, 10, 10}, 12, Color{1, 1, 1, 0}, 4);
  EXPECT_TRUE(Written(list, 100, 100).commands.empty());
}

TEST(DrawListWire, TextCarriesItsBoxFromTheTopAndWholePixelSizes) {
  DrawList list;
  list.Reset(100, 200, {});
  list.AddText("Level 12 ✓", {10, 20, 50, 30}, 10.3f, Red, 7);
  list.AddText("tiny", {0, 0, 1, 1}, 0.5f, Red, 12);
  const Frame frame = Written(list, 200, 400);
  ASSERT_EQ(frame.commands.size(), 2u);
  const Command& text = frame.commands[0];
  EXPECT_EQ(text.op, Op::Text);
  EXPECT_EQ(text.text, "Level 12 ✓");  // UTF-8 bytes, not a multiple of four
  EXPECT_EQ(text.alignment, 7u);
  // Size 10.3 at twice the scale is 20.6: 21 pixels. The box's top is 200 - 50 = 150 list
  // pixels from the top: 300 canvas pixels.
  EXPECT_EQ(text.numbers, (std::vector<float>{21, 20, 300, 100, 60}));
  // The smallest size the desktop draws, and an alignment within the nine.
  EXPECT_EQ(frame.commands[1].numbers[0], 4);
  EXPECT_EQ(frame.commands[1].alignment, 8u);
}

// The map takes the sprite's uv square onto the quad on the canvas.
TEST(DrawListWire, SpriteCarriesItsNameAndTheMapFromUvToTheCanvas) {
  DrawList list;
  list.Reset(100, 100, {});
  DrawList::Triangles& quad = list.AddTriangles(Red, "star");
  quad.vertices = {{10, 10}, {30, 10}, {30, 50}, {10, 50}};
  quad.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad.outline = {0, 1, 2, 3};
  const Frame frame = Written(list, 100, 100);
  ASSERT_EQ(frame.commands.size(), 1u);
  const Command& sprite = frame.commands[0];
  EXPECT_EQ(sprite.op, Op::Sprite);
  EXPECT_EQ(sprite.text, "star");
  ASSERT_EQ(sprite.numbers.size(), 6u);
  auto map = [&](Vec2 uv) {
    const std::vector<float>& m = sprite.numbers;
    return Vec2{m[0] * uv.x + m[2] * uv.y + m[4], m[1] * uv.x + m[3] * uv.y + m[5]};
  };
  // uv (0, 0) is the quad's top left on the canvas (list y 50 is canvas y 50), (1, 1) the
  // bottom right.
  EXPECT_EQ(map({0, 0}), (Vec2{10, 50}));
  EXPECT_EQ(map({1, 1}), (Vec2{30, 90}));
  ASSERT_EQ(sprite.loops.size(), 1u);
}

TEST(DrawListWire, SpriteWithoutUsableUvsIsFilledFlat) {
  DrawList list;
  list.Reset(100, 100, {});
  DrawList::Triangles& quad = list.AddTriangles(Red, "star");
  quad.vertices = {{10, 10}, {30, 10}, {30, 50}};
  quad.uvs = {{0, 0}, {0, 0}, {0, 0}};
  quad.indices = {0, 1, 2};
  const Frame frame = Written(list, 100, 100);
  ASSERT_EQ(frame.commands.size(), 1u);
  EXPECT_EQ(frame.commands[0].op, Op::Fill);
}

TEST(DrawListWire, CommandsKeepTheListsOrderAndTheBufferIsReused) {
  DrawList list;
  list.Reset(10, 10, {});
  list.AddText("a", {0, 0, 1, 1}, 8, Red, 4);
  list.AddQuad(Red, {0, 0}, {1, 0}, {1, 1}, {0, 1});
  list.AddText("b", {0, 0, 1, 1}, 8, Red, 4);
  std::vector<std::uint32_t> words(1000, 7);
  DrawListWire::Write(list, 10, 10, words);
  const Frame frame = Reader(words).Read();
  ASSERT_EQ(frame.commands.size(), 3u);
  EXPECT_EQ(frame.commands[0].text, "a");
  EXPECT_EQ(frame.commands[1].op, Op::Fill);
  EXPECT_EQ(frame.commands[2].text, "b");
}

}  // namespace
