#include "platform/ui/RectTransform.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::Rect;
using engine::Vec2;

struct Layout {
  // The defaults describe a 100 x 100 box centred in its parent, so a case names only the fields
  // in which it differs.
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 position{0, 0}, size{100, 100};
  Vec2 scale{1, 1};
  Vec2 moved{0, 0};  // the transform's local position
};

struct Case {
  const char* name;
  int screenWidth, screenHeight;
  std::vector<Layout> chain;  // from the canvas's child down; the last one is checked
  Rect expected;
};

using test_support::PrintTo;  // the cases print by name

class RectTransformLayout : public ::testing::TestWithParam<Case> {};

// Each node hangs under the one before it. Along an axis, the pivot lands on the anchor point plus
// the offset, and the rect extends from there. With a pivot of (0.25, 1) at the centre (540, 960),
// a 100 square starts at x 540 - 25 = 515 and y 960 - 100 = 860.
TEST_P(RectTransformLayout, PlacesTheRectInItsParent) {
  const Case& c = GetParam();
  engine::RuntimeConfig config;
  config.screenWidth = c.screenWidth;
  config.screenHeight = c.screenHeight;
  TestRuntime t(60, config);
  engine::GameObject* parent = &t.rt.CreateObject("Canvas");
  parent->AddComponent<engine::Canvas>();  // reference 1080 x 1920, match 0.5
  engine::RectTransform* last = nullptr;
  for (const Layout& l : c.chain) {
    parent = &t.rt.CreateObject("Node", parent);
    last = &parent->AddComponent<engine::RectTransform>();
    last->anchorMin = l.anchorMin;
    last->anchorMax = l.anchorMax;
    last->pivot = l.pivot;
    last->anchoredPosition = l.position;
    last->sizeDelta = l.size;
    parent->transform().SetLocalScale({l.scale.x, l.scale.y, 1});
    parent->transform().SetLocalPosition({l.moved.x, l.moved.y});
  }
  Rect r = last->ScreenRect();
  // The comparison leaves room for float rounding, since some cases have a scale such as 1.118034.
  EXPECT_NEAR(r.x, c.expected.x, 1e-3);
  EXPECT_NEAR(r.y, c.expected.y, 1e-3);
  EXPECT_NEAR(r.width, c.expected.width, 1e-3);
  EXPECT_NEAR(r.height, c.expected.height, 1e-3);
}

// Size is added to the span between the anchors. Anchors at opposite corners with a size of zero
// therefore give exactly the parent's rect, and a negative size insets it.
const Layout kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
const Layout kPanel{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}};  // 400 square at (100, 100)

// In the half-size case the scale is 0.5, so x is 270 + 100 * 0.5 - 25 = 295. In the nested case
// the panel spans 100 to 500 and its child 110 to 490, so the grandchild is centred on 300 and
// starts at 250. Under the doubled parent, the offset of 10 becomes 20 and the size of 20 becomes
// 40. Mirroring flips the box to the left of its pivot at 540, and the rect is still reported with
// a positive width, from 440. A transform's own position adds to the offset: 540 + 5 + 10 - 50 =
// 505.
INSTANTIATE_TEST_SUITE_P(
    RectTransform, RectTransformLayout,
    ::testing::Values(
        Case{"centred", 1080, 1920, {Layout{}}, {490, 910, 100, 100}},
        Case{"stretched", 1080, 1920, {kStretch}, {0, 0, 1080, 1920}},
        Case{"stretched and inset",
             1080,
             1920,
             {Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}}},
             {20, 30, 1040, 1860}},
        Case{"top bar",
             1080,
             1920,
             {Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}}},
             {0, 1770, 1080, 150}},
        Case{"pivot at the top right corner",
             1080,
             1920,
             {Layout{{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 50}}},
             {870, 1850, 200, 50}},
        Case{"off-centre pivot", 1080, 1920, {Layout{.pivot = {0.25f, 1}}}, {515, 860, 100, 100}},
        Case{"canvas at half the reference size",
             540,
             960,
             {Layout{.position = {100, 0}}},
             {295, 455, 50, 50}},
        Case{"taller screen matched half way",  // scale sqrt(2400 / 1920)
             1080,
             2400,
             {Layout{.position = {0, 100}, .size = {200, 200}}},
             {540 - 111.8034f, 1200, 223.6068f, 223.6068f}},
        Case{"nested: inset child, centred grandchild",
             1080,
             1920,
             {kPanel, Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, Layout{}},
             {250, 250, 100, 100}},
        Case{"a scaled parent scales its child's size and offset",
             1080,
             1920,
             {Layout{.scale = {2, 2}}, Layout{.position = {10, 0}, .size = {20, 20}}},
             {540 + 20 - 20, 960 - 20, 40, 40}},
        Case{"mirrored",
             1080,
             1920,
             {Layout{.pivot = {0, 0}, .scale = {-1, 1}}},
             {440, 960, 100, 100}},
        Case{"moved by its transform",
             1080,
             1920,
             {Layout{.position = {5, 5}, .moved = {10, -20}}},
             {505, 895, 100, 100}}),
    [](const auto& tested) {
      std::string s = tested.param.name;
      // Test names may hold only letters, digits and underscores, so "off-centre pivot" becomes
      // "off_centre_pivot". Names must stay distinct after this. The cast is needed because
      // isalnum is undefined for negative char values.
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST(RectTransform, ASafeAreaCanvasLaysOutInsideTheSafeArea) {
  engine::RuntimeConfig config;
  // The area runs from y 80 to 1840, so its top edge is 80 below the top of the screen.
  config.safeArea = Rect{0, 80, 1080, 1760};  // notch on top, home bar below
  TestRuntime t(60, config);
  engine::GameObject& root = t.rt.CreateObject("Canvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  engine::GameObject& bar = t.rt.CreateObject("Bar", &root);
  auto& rect = bar.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, 100};

  // The safe area is ignored until the canvas asks for it, so the bar hangs from 1920 and starts
  // at 1820. With it on, the bar hangs from 1840 and starts at 1740.
  EXPECT_EQ(rect.ScreenRect(), (Rect{0, 1820, 1080, 100}));
  canvas.useSafeArea = true;
  EXPECT_EQ(rect.ScreenRect(), (Rect{0, 1740, 1080, 100}));
  // The top edge itself, 1740 + 100, still counts as inside; one unit higher does not.
  EXPECT_TRUE(rect.Contains({540, 1840}));
  EXPECT_FALSE(rect.Contains({540, 1841}));
}

struct Scaling {
  int width, height;
  // 0 follows the width alone, 1 the height alone, and values between blend the two.
  float match;
  float expected;
};

void PrintTo(const Scaling& s, std::ostream* os) {
  *os << s.width << "x" << s.height << " match " << s.match;
}

class RectTransformScaleFactor : public ::testing::TestWithParam<Scaling> {};

// Blending logarithms means multiplying powers: (width / 1080)^(1 - match) * (height /
// 1920)^match. For 1080 x 2400 at 0.5 this is the square root of 1.25, or 1.118034, where a plain
// average would give 1.125.
TEST_P(RectTransformScaleFactor, InterpolatesTheLogarithmsOfWidthAndHeight) {
  const Scaling s = GetParam();
  TestRuntime t;
  t.rt.SetScreen(s.width, s.height, 420);
  auto& canvas = t.rt.CreateObject("Canvas").AddComponent<engine::Canvas>();
  canvas.matchWidthOrHeight = s.match;
  EXPECT_NEAR(canvas.scaleFactor(), s.expected, 1e-5);
}

// At 540 x 960 both ratios are 0.5, so the match makes no difference. A screen of zero size has no
// usable logarithm, and the factor has to be 1 there.
INSTANTIATE_TEST_SUITE_P(RectTransform, RectTransformScaleFactor,
                         ::testing::Values(Scaling{1080, 1920, 0.5f, 1},
                                           Scaling{540, 960, 0.3f, 0.5f}, Scaling{1080, 2400, 0, 1},
                                           Scaling{1080, 2400, 1, 1.25f},
                                           Scaling{1080, 2400, 0.5f, 1.118034f},
                                           Scaling{2160, 1920, 0.5f, 1.4142136f},
                                           Scaling{0, 0, 0.5f, 1}),  // no screen yet
                         [](const auto& row) {
                           const Scaling& s = row.param;
                           // The match goes in as a whole percentage, since a decimal point is not
                           // allowed in a test name. It is needed because 1080 x 2400 appears
                           // three times.
                           return std::to_string(s.width) + "x" + std::to_string(s.height) +
                                  "_match" + std::to_string(static_cast<int>(s.match * 100));
                         });

// Expand keeps the whole reference rectangle on the screen: the tight side sets the scale.
TEST(RectTransform, ExpandScalesByTheTighterSide) {
  struct Screen {
    int width, height;
    float expected;
  };
  for (const Screen s : {Screen{1080, 2400, 1}, Screen{1536, 2048, 2048.f / 1920},
                         Screen{640, 1136, 1136.f / 1920}, Screen{540, 960, 0.5f}}) {
    TestRuntime t;
    t.rt.SetScreen(s.width, s.height, 420);
    auto& canvas = t.rt.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.screenMatch = engine::Canvas::ScreenMatch::Expand;
    EXPECT_NEAR(canvas.scaleFactor(), s.expected, 1e-5) << s.width << "x" << s.height;
  }
}

}  // namespace
}  // namespace platform_test
