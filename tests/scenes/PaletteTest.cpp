#include "scenes/internal/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "support/CaseName.h"

namespace {

using scenes::ContrastRatio;
using scenes::Lightness;
using scenes::Palette;

struct ThemeCase {
  const char* name;
  Palette palette;
};
using test_support::PrintTo;  // the cases print by name

class PaletteContrast : public testing::TestWithParam<ThemeCase> {};

TEST_P(PaletteContrast, LinesAndTextStandOut) {
  const Palette& p = GetParam().palette;
  EXPECT_GE(ContrastRatio(p.line, p.background), 3);
  EXPECT_GE(ContrastRatio(p.text, p.background), 4.5);
  EXPECT_GE(ContrastRatio(p.text, p.panel), 4.5);
  EXPECT_GE(ContrastRatio(p.text, p.button), 4.5);
  EXPECT_GE(ContrastRatio(p.accent, p.panel), 4.5);       // stars and titles in the accent
  EXPECT_GE(ContrastRatio(p.background, p.accent), 4.5);  // labels on an accent button
  EXPECT_GE(ContrastRatio(scenes::MarkerColor, p.background), 3);
}

// Filling, failed and completed differ by at least 10 points of lightness pairwise, so the
// three read apart for a player who cannot tell red from green; and each stands off the
// background as a line does.
TEST_P(PaletteContrast, SegmentLooksDifferInLightness) {
  const Palette& p = GetParam().palette;
  const float drawing = Lightness(p.drawing), fail = Lightness(p.fail),
              completed = Lightness(p.completed);
  EXPECT_GE(std::fabs(drawing - fail), 10);
  EXPECT_GE(std::fabs(drawing - completed), 10);
  EXPECT_GE(std::fabs(fail - completed), 10);
  for (engine::Color look : {p.drawing, p.fail, p.completed})
    EXPECT_GE(ContrastRatio(look, p.background), 3);
}

INSTANTIATE_TEST_SUITE_P(Themes, PaletteContrast,
                         testing::Values(ThemeCase{"Dark", Palette::Dark()},
                                         ThemeCase{"Light", Palette::Light()}),
                         test_support::ByName());

// The formula's fixed points: black on white is 21:1, a colour on itself 1:1.
TEST(PaletteTest, ContrastOfKnownPairs) {
  const engine::Color black = engine::Color::Hex(0), white = engine::Color::Hex(0xffffff);
  EXPECT_NEAR(ContrastRatio(black, white), 21, 1e-3);
  EXPECT_NEAR(ContrastRatio(white, black), 21, 1e-3);
  EXPECT_NEAR(ContrastRatio(white, white), 1, 1e-6);
  EXPECT_NEAR(Lightness(white), 100, 1e-2);
  EXPECT_NEAR(Lightness(black), 0, 1e-6);
}

}  // namespace
