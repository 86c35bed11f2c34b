#include "flow/LevelCompleteLayout.h"

#include <ostream>

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace flow_test {
namespace {

using Tavro::Pathlet::LevelCompleteLayout;

// A free area of the panel, in pixels, and what the split makes of it.
struct SplitCase {
  const char* name;
  engine::Rect free;
  float footMin, density;
  engine::Vec2 adSize;  // the ad's box, pixels
  float drawingHeight;  // the part left above the foot, pixels
};
using test_support::PrintTo;  // the cases print by name

class LevelCompleteSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(LevelCompleteSplit, KeepsTheDrawingItsShareAndTheAdItsShape) {
  const SplitCase& c = GetParam();
  const LevelCompleteLayout::Split split =
      LevelCompleteLayout::SplitArea(c.free, c.footMin, 0.45f, 10, {300, 250}, c.density);
  EXPECT_NEAR(split.ad.width, c.adSize.x, 0.01f);
  EXPECT_NEAR(split.ad.height, c.adSize.y, 0.01f);
  EXPECT_NEAR(split.ad.width / split.ad.height, 1.2f, 1e-3f);
  EXPECT_FLOAT_EQ(split.ad.y, c.free.y);  // at the foot, across the middle
  EXPECT_NEAR(split.ad.x + split.ad.width / 2, c.free.x + c.free.width / 2, 0.01f);
  EXPECT_NEAR(split.drawing.height, c.drawingHeight, 0.01f);
  EXPECT_GE(split.drawing.y, split.foot.y + split.foot.height);  // nothing over the drawing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCompleteSplit,
    testing::Values(
        // A tall phone: the ad at its own size, 250 dp at 3 pixels a dp; the rest is the drawing's.
        SplitCase{"RoomyAtFullSize", {0, 0, 1080, 2000}, 0, 3, {900, 750}, 2000 - 750 - 10},
        // A small phone: the ad shrinks to leave the drawing 45 % of the area.
        SplitCase{"SmallShrinks", {0, 0, 600, 600}, 0, 2, {384, 320}, 600 - 320 - 10},
        // A narrow area: the ad as wide as the area, no wider.
        SplitCase{"NarrowByWidth", {10, 0, 300, 2000}, 0, 2, {300, 250}, 2000 - 250 - 10},
        // The prompt the panel opens instead needs more room than the ad: the foot is its.
        SplitCase{
            "FootAtLeastThePrompts", {0, 0, 1080, 2000}, 1200, 3, {900, 750}, 2000 - 1200 - 10}),
    test_support::ByName());

TEST(LevelCompleteFraming, CentresTheDrawingInTheAreaAndNeverCloser) {
  const engine::Vec2 screen{1000, 2000};
  // Now 100 pixels a world unit (orthographic size 10): a 4 x 2 drawing fits a 600 x 300 area
  // only at 150, so it stays at 100, its middle on the area's middle.
  const engine::Vec3 roomy =
      LevelCompleteLayout::FramingFor({-2, -1, 4, 2}, {200, 1200, 600, 300}, screen, 10);
  EXPECT_FLOAT_EQ(roomy.z, 10);
  EXPECT_FLOAT_EQ(0 + (500 - 500) / 100.f, roomy.x);
  EXPECT_FLOAT_EQ(-(1350 - 1000) / 100.f, roomy.y);
  // A 200 x 100 area takes 50 pixels a unit: the view widens to orthographic size 20.
  const engine::Vec3 tight =
      LevelCompleteLayout::FramingFor({-2, -1, 4, 2}, {400, 0, 200, 100}, screen, 10);
  EXPECT_FLOAT_EQ(tight.z, 20);
  EXPECT_FLOAT_EQ(tight.y, -(50 - 1000) / 50.f);
}

}  // namespace
}  // namespace flow_test
