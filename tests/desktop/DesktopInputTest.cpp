#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "frontends/desktop/internal/DesktopOptions.h"
#include "frontends/desktop/internal/SdlInput.h"

namespace {

// Mouse positions are in window points from the top left. Passing SDL_TOUCH_MOUSEID as `which`
// marks the event as a mouse copy that SDL makes of a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A window of 540 x 960 points on a screen of two pixels a point.
class DesktopInput : public ::testing::Test {
 protected:
  void SetUp() override { input.SetSizes(540, 960, 1080, 1920); }
  desktop::SdlInput input;
};

TEST_F(DesktopInput, MouseReachesTheRuntimeInDrawablePixelsFromTheBottomLeft) {
  input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
  engine::RawInput raw = input.Sample();
  EXPECT_TRUE(raw.pointerHeld);
  // Scaled by 2 and flipped: x = 10 * 2 = 20, y = (960 - 20) * 2 = 1880.
  EXPECT_EQ(raw.pointerPosition, (engine::Vec2{20, 1880}));

  input.HandleEvent(Button(SDL_MOUSEBUTTONUP, 270, 480));
  raw = input.Sample();
  EXPECT_FALSE(raw.pointerHeld);
  EXPECT_EQ(raw.pointerPosition, (engine::Vec2{540, 960}));
}

TEST_F(DesktopInput, AClickBetweenTwoSamplesIsNotLost) {
  input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
  input.HandleEvent(Button(SDL_MOUSEBUTTONUP, 10, 20));
  engine::RawInput raw = input.Sample();
  EXPECT_FALSE(raw.pointerHeld);
  EXPECT_TRUE(raw.clickedBetweenSamples);
  // The first sample used up the click, so the next one must not report it again.
  EXPECT_FALSE(input.Sample().clickedBetweenSamples);
}

// The ids go down from 7 to 3, so a list sorted by id instead of by arrival would fail.
TEST_F(DesktopInput, FingersInTheOrderTheyWentDownAndNoMouseCopiesOfThem) {
  input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.75f, 0.5f));
  engine::RawInput raw = input.Sample();
  EXPECT_TRUE(raw.pointerHeld);
  ASSERT_EQ(raw.touches.size(), 2u);
  // 0.25 * 1080 = 270 and (1 - 0.25) * 1920 = 1440.
  EXPECT_EQ(raw.touches[0].position, (engine::Vec2{270, 1440}));
  EXPECT_EQ(raw.touches[1].position, (engine::Vec2{810, 960}));

  // The first finger lifts: the second is now first; with both up the pointer is up, and the
  // mouse copy of the touch never held it.
  input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.25f));
  raw = input.Sample();
  ASSERT_EQ(raw.touches.size(), 1u);
  EXPECT_EQ(raw.touches[0].id, 3);
  input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.75f, 0.5f));
  EXPECT_FALSE(input.Sample().pointerHeld);
}

TEST_F(DesktopInput, KeysByNameOncePerPress) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_SPACE, SDLK_LEFT, SDLK_RIGHT, SDLK_r, SDLK_h})
    input.HandleEvent(Key(key));
  input.HandleEvent(Key(SDLK_r, true));  // held down: the repeat is not a new press
  EXPECT_EQ(input.Sample().keysPressed,
            (std::vector<std::string>{"escape", "space", "left", "right", "r", "h"}));
  // Presses are handed out once, although no key-up event was ever sent.
  EXPECT_TRUE(input.Sample().keysPressed.empty());
}

TEST(DesktopOptions, ReadsModesAndSettings) {
  std::string error;
  auto o = desktop::DesktopOptions::Parse({"--level", "12", "--screenshot", "a.png", "--frames",
                                           "60", "--size", "1080x1920", "--renderer", "software"},
                                          error);
  // Stops here on a refused line, since the checks below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->renderer, desktop::RendererChoice::Software);
  EXPECT_EQ(o->level, 12);
  EXPECT_EQ(o->frames, 60);
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 1920);
  EXPECT_EQ(o->screenshot, std::filesystem::path("a.png"));
}

TEST(DesktopOptions, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> bad = {
      {"--level"},          {"--level", "0"},
      {"--level", "3x"},    {"--frames", "-1"},
      {"--size", "540"},    {"--size", "10x10"},
      {"--screenshot", ""}, {"--level", "1", "--script", "a.sim"},
      {"--what"},           {"--renderer", "vulkan"},
  };
  for (const auto& args : bad) {
    // A fresh string for each row, so that a message left by an earlier row cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(desktop::DesktopOptions::Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
