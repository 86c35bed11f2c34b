/*
 * Checks the orthographic size that the fitter gives the main camera for a range of screen shapes,
 * and when it does so. The fitter acts as soon as it is added or activated, so the camera has to
 * exist beforehand and no frame is needed before the check.
 */
#include "shell/CameraScreenResolution.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace {

// One screen in pixels and the camera size expected for it; width over height picks the size, so
// 1080 x 2400 gives 0.45 and 12.3.
struct ScreenCase {
  int width, height;
  float size;
};

// Near the bounds the single-precision aspect meets double-precision constants: 51 x 100 is a
// float just below the double 0.51 and so stays in the row below.
constexpr ScreenCase kCases[] = {
    {1080, 2400, 12.3f},   // 0.45
    {47, 100, 12.3f},      // the 0.47 bound itself
    {720, 1500, 11.f},     // a float just below 0.48
    {1080, 2280, 11.f},    // 0.474
    {49, 100, 10.9f},      // 0.49
    {1079, 2160, 10.9f},   // just below 0.5
    {1080, 2160, 10.8f},   // exactly 0.5, tested in single precision
    {51, 100, 10.8f},      // float 0.51 < double 0.51
    {1080, 2100, 10.65f},  // 0.514
    {52, 100, 10.65f},     // float 0.52 < double 0.52
    {53, 100, 10.38f},     // float 0.53 < double 0.53
    {1080, 2040, 10.38f},  // 0.529
    {54, 100, 10.f},       // float 0.54 > double 0.54
    {55, 100, 9.6f},       // float 0.55 > double 0.55
    {56, 100, 9.66f},      // float 0.56 > double 0.56
    {1080, 1920, 9.66f},   // 0.5625
};

TEST(CameraScreenResolutionTest, FitsMainCameraByAspectTableAndLogsPixelCount) {
  for (const ScreenCase& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    engine::FixedStepClock clock(60);
    engine::ScriptedInput input;
    engine::RuntimeConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    // A new runtime for each row, so the row's screen is in force from the start and no camera or
    // fitter is left from the row before.
    engine::Runtime rt(config, clock, input);
    engine::Camera& camera = rt.CreateObject("Main Camera").AddComponent<engine::Camera>();

    // Capture starts before the fitter is added, because the resolution line is logged during that
    // call.
    engine::LogCapture log;
    rt.CreateObject("Fitter").AddComponent<CameraScreenResolution>();

    EXPECT_EQ(camera.orthographicSize, c.size);
    // The logged number is the product of both sides: 1080 x 2400 gives 2592000.
    EXPECT_TRUE(log.Contains("Resolution:" + std::to_string(c.width * c.height)));
  }
}

TEST(CameraScreenResolutionTest, RefitsOnEachActivationOnly) {
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);  // 1080 x 1920
  engine::Camera& camera = rt.CreateObject("Main Camera").AddComponent<engine::Camera>();
  engine::GameObject& fitter = rt.CreateObject("Fitter");
  fitter.AddComponent<CameraScreenResolution>();
  ASSERT_EQ(camera.orthographicSize, 9.66f);

  // The new aspect of 0.45 calls for 12.3, yet the size stays at 9.66 through three frames: a
  // screen change alone does not refit.
  rt.SetScreen(1080, 2400, 420);
  rt.RunFrames(3);
  EXPECT_EQ(camera.orthographicSize, 9.66f);

  // Switching off and on again is a new activation, and the size follows within the call.
  fitter.SetActive(false);
  fitter.SetActive(true);
  EXPECT_EQ(camera.orthographicSize, 12.3f);
}

TEST(CameraScreenResolutionTest, NoMainCameraIsAnErrorNotACrash) {
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);
  engine::Camera& side = rt.CreateObject("Side Camera").AddComponent<engine::Camera>();
  // A camera counts as main unless told otherwise, as the tests above rely on, so the flag is
  // cleared to leave the scene without one.
  side.isMainCamera = false;

  engine::LogCapture log;
  rt.CreateObject("Fitter").AddComponent<CameraScreenResolution>();

  EXPECT_EQ(log.CountErrors(), 1);
  // The camera keeps its initial size: the fitter does not fall back to a camera that is not the
  // main one.
  EXPECT_EQ(side.orthographicSize, 5.f);
}

}  // namespace
