#include "frontends/web/internal/PointerInput.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "frontends/web/internal/CanvasGeometry.h"

// The page's pointers and keys as the runtime's input: CSS pixels from the canvas's top left
// become drawable pixels from the bottom left, one finger is followed at a time.

namespace {

using Device = web::PointerInput::Device;
using engine::Vec2;
using web::CanvasGeometry;
using web::PointerInput;

// A phone of 400 x 800 CSS pixels at a pixel ratio of 2.5.
CanvasGeometry Phone() {
  return *CanvasGeometry::Make(400, 800, 1000, 2000);
}

TEST(CanvasGeometry, CssPointsBecomeDrawablePixelsFromTheBottomLeft) {
  const CanvasGeometry g = Phone();
  EXPECT_EQ(g.ToScreen(0, 0), (Vec2{0, 2000}));
  EXPECT_EQ(g.ToScreen(400, 800), (Vec2{1000, 0}));
  EXPECT_EQ(g.ToScreen(100, 200), (Vec2{250, 1500}));
  EXPECT_EQ(g.ToCss({250, 1500}), (Vec2{100, 200}));
  EXPECT_DOUBLE_EQ(g.pixelRatio(), 2.5);
}

TEST(CanvasGeometry, RefusesACanvasWithNoSize) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(CanvasGeometry::Make(0, 800, 1000, 2000));
  EXPECT_FALSE(CanvasGeometry::Make(400, 800, 1000, 0));
  EXPECT_FALSE(CanvasGeometry::Make(nan, 800, 1000, 2000));
  EXPECT_FALSE(CanvasGeometry::Make(-1, 800, 1000, 2000));
}

// Insets of a notch at the top and a gesture bar at the bottom: the runtime's safe area is
// what lies between, from the bottom left.
TEST(CanvasGeometry, SafeAreaIsWhatTheInsetsLeave) {
  const CanvasGeometry g = Phone();
  EXPECT_EQ(g.SafeArea(0, 0, 0, 0), std::nullopt);
  EXPECT_EQ(g.SafeArea(0, 40, 0, 20), (engine::Rect{0, 50, 1000, 1850}));
  EXPECT_EQ(g.SafeArea(-5, 40, std::numeric_limits<double>::infinity(), 0),
            (engine::Rect{0, 0, 1000, 1900}));
  EXPECT_EQ(g.SafeArea(0, 500, 0, 400), std::nullopt);  // nothing left
}

TEST(PointerInput, FollowsOneTouchAsTheFingerAndThePointer) {
  PointerInput input;
  input.SetGeometry(Phone());
  EXPECT_TRUE(input.Down(7, Device::Touch, 0, 100, 200));
  engine::RawInput raw = input.Sample();
  EXPECT_TRUE(raw.pointerHeld);
  EXPECT_EQ(raw.pointerPosition, (Vec2{250, 1500}));
  ASSERT_EQ(raw.touches.size(), 1u);
  EXPECT_EQ(raw.touches[0].id, 7);
  EXPECT_EQ(raw.touches[0].position, (Vec2{250, 1500}));
  EXPECT_FALSE(raw.clickedBetweenSamples);

  EXPECT_TRUE(input.Move(7, 120, 200));
  EXPECT_EQ(input.Sample().touches.at(0).position, (Vec2{300, 1500}));
  EXPECT_TRUE(input.Up(7, 140, 200));
  raw = input.Sample();
  EXPECT_FALSE(raw.pointerHeld);
  EXPECT_TRUE(raw.touches.empty());
  EXPECT_EQ(raw.pointerPosition, (Vec2{350, 1500}));
}

// A second finger while one is down is ignored whole: its moves and its lift too, so the
// first finger's stroke goes on.
TEST(PointerInput, IgnoresASecondPointerWhileOneIsDown) {
  PointerInput input;
  input.SetGeometry(Phone());
  ASSERT_TRUE(input.Down(1, Device::Touch, 0, 100, 200));
  EXPECT_FALSE(input.Down(2, Device::Touch, 0, 10, 10));
  EXPECT_FALSE(input.Down(3, Device::Mouse, 0, 10, 10));
  EXPECT_FALSE(input.Move(2, 20, 20));
  EXPECT_FALSE(input.Up(2, 20, 20));
  EXPECT_FALSE(input.Cancel(2));
  engine::RawInput raw = input.Sample();
  EXPECT_TRUE(raw.pointerHeld);
  EXPECT_EQ(raw.touches.size(), 1u);
  EXPECT_EQ(raw.pointerPosition, (Vec2{250, 1500}));
  ASSERT_TRUE(input.Up(1, 100, 200));
  input.Sample();
  EXPECT_TRUE(input.Down(2, Device::Touch, 0, 10, 10));  // free again once the first is up
}

TEST(PointerInput, MousePressesWithItsMainButtonAndIsNoFinger) {
  PointerInput input;
  input.SetGeometry(Phone());
  EXPECT_FALSE(input.Down(1, Device::Mouse, 2, 100, 200));
  EXPECT_FALSE(input.Sample().pointerHeld);
  EXPECT_TRUE(input.Down(1, Device::Mouse, 0, 100, 200));
  const engine::RawInput raw = input.Sample();
  EXPECT_TRUE(raw.pointerHeld);
  EXPECT_TRUE(raw.touches.empty());
}

// Down and up between two frames is still a tap; a cancelled stroke ends as a lift.
TEST(PointerInput, PressAndLiftBetweenSamplesTaps) {
  PointerInput input;
  input.SetGeometry(Phone());
  input.Down(1, Device::Touch, 0, 100, 200);
  input.Up(1, 100, 200);
  engine::RawInput raw = input.Sample();
  EXPECT_FALSE(raw.pointerHeld);
  EXPECT_TRUE(raw.clickedBetweenSamples);
  EXPECT_FALSE(input.Sample().clickedBetweenSamples);

  input.Down(2, Device::Pen, 0, 100, 200);
  input.Sample();
  EXPECT_TRUE(input.Cancel(2));
  raw = input.Sample();
  EXPECT_FALSE(raw.pointerHeld);
}

TEST(PointerInput, KeysAreNamedAsTheDesktopNamesThem) {
  EXPECT_EQ(PointerInput::KeyName("ArrowRight"), "right");
  EXPECT_EQ(PointerInput::KeyName("Escape"), "escape");
  EXPECT_EQ(PointerInput::KeyName(" "), "space");
  EXPECT_EQ(PointerInput::KeyName("N"), "n");
  EXPECT_EQ(PointerInput::KeyName("7"), "7");
  EXPECT_EQ(PointerInput::KeyName("Shift"), std::nullopt);
  EXPECT_EQ(PointerInput::KeyName("Dead"), std::nullopt);
  EXPECT_EQ(PointerInput::KeyName("é"), std::nullopt);

  PointerInput input;
  input.KeyDown("ArrowLeft");
  input.KeyDown("Control");
  input.KeyDown("h");
  EXPECT_EQ(input.Sample().keysPressed, (std::vector<std::string>{"left", "h"}));
  EXPECT_TRUE(input.Sample().keysPressed.empty());
}

}  // namespace
