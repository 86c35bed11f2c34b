#include "platform/ui/TextLayout.h"
#include "support/CaseName.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform_test {
namespace {

using engine::LaidOutText;
using engine::LayOutText;
using engine::LineAdvance;
using engine::LineHeight;
using engine::Rect;
using engine::Text;

constexpr float Px = 20;  // the cases' size: fontSize 20 at one pixel a unit

// A label of the cases (labels are scene objects, not copied): fontSize 20, upper left.
struct Label {
  std::string text;
  bool wrap = false;
  float minFontSize = 0;
  float fontSize = Px;
  Text::Align alignment = Text::Align::UpperLeft;

  LaidOutText In(Rect box, float pixelsPerUnit = 1) const {
    Text t(text);
    t.fontSize = fontSize;
    t.wrap = wrap;
    t.minFontSize = minFontSize;
    t.alignment = alignment;
    return LayOutText(t, box, pixelsPerUnit);
  }
};

std::vector<std::string> Lines(const LaidOutText& laid) {
  std::vector<std::string> lines;
  for (const engine::TextLine& line : laid.lines) lines.push_back(line.text);
  return lines;
}

// Where a text breaks into lines, in a box `widthOf` wide (its advance, and a bit) and tall
// enough for all of them.
struct BreakCase {
  const char* name;
  std::string text;
  bool wrap;
  std::string widthOf;
  std::vector<std::string> lines;
  bool fits;
};

using test_support::PrintTo;  // the cases print by name

class TextLayoutBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreaks, BreaksWhereTheBoxEnds) {
  const BreakCase& c = GetParam();
  Rect box{0, 0, LineAdvance(c.widthOf, Px) + 0.5f, 400};
  LaidOutText laid = Label{c.text, c.wrap}.In(box);
  EXPECT_EQ(Lines(laid), c.lines);
  EXPECT_EQ(laid.fits, c.fits);
  EXPECT_EQ(laid.fontPixels, Px);
  for (const engine::TextLine& line : laid.lines) {
    EXPECT_FLOAT_EQ(line.box.width, LineAdvance(line.text, Px)) << line.text;
    EXPECT_FLOAT_EQ(line.box.height, LineHeight(Px)) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, TextLayoutBreaks,
    ::testing::Values(
        BreakCase{"oneLineFits",
                  "Level complete!",
                  true,
                  "Level complete! and more",
                  {"Level complete!"},
                  true},
        BreakCase{"wrapsAtSpaces",
                  "one two three four five",
                  true,
                  "one two three",
                  {"one two three", "four five"},
                  true},
        BreakCase{
            "theSpacesAtABreakBelongToNoLine", "one    two", true, "one  ", {"one", "two"}, true},
        BreakCase{"aWordWiderThanTheBoxBreaksBetweenCharacters",
                  "go abcdefghij",
                  true,
                  "abcd",
                  {"go", "abcd", "efgh", "ij"},
                  true},
        BreakCase{"aNewLineAlwaysBreaks", "one\ntwo", false, "one two three", {"one", "two"}, true},
        BreakCase{"anEmptyLineBetweenNewLines", "a\n\nb c", true, "b", {"a", "", "b", "c"}, true},
        BreakCase{"withoutWrapALongLineStaysWhole",
                  "one two three",
                  false,
                  "one",
                  {"one two three"},
                  false},
        BreakCase{"emptyTextHasNoLines", "", true, "one", {}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextLayout, ShrinksToTheLargestWholePixelSizeThatFits) {
  Label label{"Level complete!", false, 10, 36};
  LaidOutText laid = label.In({0, 0, LineAdvance(label.text, 30) + 0.5f, 100});
  EXPECT_EQ(laid.fontPixels, 30);
  EXPECT_TRUE(laid.fits);
  EXPECT_EQ(Lines(laid), std::vector<std::string>{"Level complete!"});
}

TEST(TextLayout, ShrinkingStopsAtTheMinimumSizeAndSaysItDoesNotFit) {
  Label label{"Level complete!", false, 15};
  LaidOutText laid = label.In({0, 0, LineAdvance(label.text, 12), 100});
  EXPECT_EQ(laid.fontPixels, 15);
  EXPECT_FALSE(laid.fits);
}

TEST(TextLayout, AWrappedTextShrinksUntilItsLinesFitTheBox) {
  // Three lines at 20 px in a box two lines tall; smaller, the lines fit.
  Label label{"one two three four", true};
  Rect box{0, 0, LineAdvance("one two", Px) + 0.5f, 2 * LineHeight(Px) + 0.5f};
  ASSERT_EQ(Lines(label.In(box)), (std::vector<std::string>{"one two", "three", "four"}));
  label.minFontSize = 8;
  LaidOutText laid = label.In(box);
  EXPECT_TRUE(laid.fits);
  EXPECT_LT(laid.fontPixels, Px);
  EXPECT_EQ(laid.fontPixels, static_cast<float>(static_cast<int>(laid.fontPixels)));
  // The next whole size up does not fit.
  label.minFontSize = laid.fontPixels + 1;
  LaidOutText larger = label.In(box);
  EXPECT_EQ(larger.fontPixels, laid.fontPixels + 1);
  EXPECT_FALSE(larger.fits);
}

TEST(TextLayout, ALineTallerThanItsBoxDoesNotFit) {
  Rect box{0, 0, 500, LineHeight(Px) - 1};
  EXPECT_FALSE(Label{"Play"}.In(box).fits);
  LaidOutText shrunk = Label{"Play", false, 5}.In(box);
  EXPECT_TRUE(shrunk.fits);
  EXPECT_EQ(shrunk.fontPixels, Px - 1);
}

TEST(TextLayout, TheFontSizeIsInReferenceUnits) {
  LaidOutText laid = Label{"Play", false, 0, 18}.In({0, 0, 500, 500}, 2);
  EXPECT_EQ(laid.fontPixels, 36);
  EXPECT_FLOAT_EQ(laid.lines.at(0).box.width, LineAdvance("Play", 36));
}

// Where the block of lines sits in the box: its edge on the box's edge, or its centre on the
// box's centre, across and down.
struct AlignCase {
  const char* name;
  Text::Align alignment;
  int column, row;  // 0 left / upper, 1 centre / middle, 2 right / lower
};

class TextLayoutAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextLayoutAlignment, PlacesTheBlockOfLinesInTheBox) {
  const AlignCase& c = GetParam();
  const Rect box{10, 20, 300, 200};
  Label label{"ab\nabcd"};
  label.alignment = c.alignment;
  LaidOutText laid = label.In(box);
  ASSERT_EQ(laid.lines.size(), 2u);
  float line = LineHeight(Px);
  const Rect &first = laid.lines[0].box, &second = laid.lines[1].box;
  EXPECT_FLOAT_EQ(first.y - second.y, line);  // one under the other, a line height apart
  float blockTop = first.y + line, blockBottom = second.y;
  float wanted[] = {box.y + box.height, box.y + box.height / 2 + line, box.y + 2 * line};
  EXPECT_NEAR(blockTop, wanted[c.row], 1e-3);
  EXPECT_NEAR(blockBottom, blockTop - 2 * line, 1e-3);
  for (const Rect& r : {first, second}) {
    float across[] = {r.x - box.x, r.x + r.width / 2 - (box.x + box.width / 2),
                      r.x + r.width - (box.x + box.width)};
    EXPECT_NEAR(across[c.column], 0, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(TextLayout, TextLayoutAlignment,
                         ::testing::Values(AlignCase{"upperLeft", Text::Align::UpperLeft, 0, 0},
                                           AlignCase{"upperCenter", Text::Align::UpperCenter, 1, 0},
                                           AlignCase{"upperRight", Text::Align::UpperRight, 2, 0},
                                           AlignCase{"middleLeft", Text::Align::MiddleLeft, 0, 1},
                                           AlignCase{"middleCenter", Text::Align::MiddleCenter, 1,
                                                     1},
                                           AlignCase{"middleRight", Text::Align::MiddleRight, 2, 1},
                                           AlignCase{"lowerLeft", Text::Align::LowerLeft, 0, 2},
                                           AlignCase{"lowerCenter", Text::Align::LowerCenter, 1, 2},
                                           AlignCase{"lowerRight", Text::Align::LowerRight, 2, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// At 2048 px a font unit is a pixel, so the extent reads as DejaVu Sans's own numbers: A's ink
// from 16 to 1384 and 1493 high, V the same, its pen at A's advance 1401 kerned by -131; g's
// descender down to -426. The baseline is one ascent (1901) under the line's top.
TEST(TextLayout, TheExtentIsTheGlyphsInkFromTheFontsTable) {
  Label label{"AV", false, 0, 2048};
  const Rect box{100, 0, 8000, 5000};
  LaidOutText av = label.In(box);
  EXPECT_FLOAT_EQ(av.extent.x, 100 + 16);
  EXPECT_FLOAT_EQ(av.extent.width, 1401 - 131 + 1384 - 16);
  EXPECT_FLOAT_EQ(av.extent.y, 5000 - 1901);
  EXPECT_FLOAT_EQ(av.extent.height, 1493);
  EXPECT_FLOAT_EQ(av.lines.at(0).box.width, 1401 - 131 + 1401);

  label.text = "A\ng";
  LaidOutText two = label.In(box);
  EXPECT_FLOAT_EQ(two.extent.y, 5000 - (1901 + 483) - 1901 - 426);
  EXPECT_FLOAT_EQ(two.extent.y + two.extent.height, 5000 - 1901 + 1493);
}

TEST(TextLayout, BlankTextHasAnExtentOfNoSize) {
  for (const char* blank : {"", "   ", "\n"}) {
    LaidOutText laid = Label{blank}.In({0, 0, 100, 50});
    EXPECT_EQ(laid.extent.width, 0) << '"' << blank << '"';
    EXPECT_EQ(laid.extent.height, 0) << '"' << blank << '"';
    EXPECT_TRUE(laid.fits);
  }
}

TEST(TextLayout, ACodepointOutsideTheTableMeasuresAsNotdef) {
  // U+4E00 (a CJK ideograph) is not in DejaVu Sans; .notdef is 1229 units wide. Bad UTF-8 is
  // one .notdef a byte.
  EXPECT_FLOAT_EQ(LineAdvance("\xE4\xB8\x80", 2048), 1229);
  EXPECT_FLOAT_EQ(LineAdvance("\xFF\xFE", 2048), 2 * 1229);
  EXPECT_FLOAT_EQ(LineAdvance("★", 2048), LineAdvance("☆", 2048));
  EXPECT_GT(LineAdvance("★", 2048), 0);
}

}  // namespace
}  // namespace platform_test
