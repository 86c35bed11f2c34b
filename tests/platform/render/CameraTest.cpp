#include "platform/render/Camera.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::Camera;
using engine::Vec3;

engine::RuntimeConfig Screen(int w, int h) {
  engine::RuntimeConfig config;
  config.screenWidth = w;
  config.screenHeight = h;
  return config;
}

// The camera belongs to its object in the runtime, so the reference holds while that runtime lives
// and the object is not destroyed.
Camera& MakeCamera(TestRuntime& t, const char* name, Vec3 at, float size = 5) {
  engine::GameObject& go = t.rt.CreateObject(name);
  go.transform().SetPosition(at);
  Camera& camera = go.AddComponent<Camera>();
  camera.orthographicSize = size;
  return camera;
}

using test_support::PrintTo;  // the cases print by name

struct View {
  const char* name;
  int width, height;
  Vec3 camera;
  // Half the height of the view in world units: size 5 shows 10 units from bottom to top.
  float size;
};

class CameraView : public ::testing::TestWithParam<View> {};

TEST_P(CameraView, ScreenToWorldAndBackGivesThePointBack) {
  const View v = GetParam();
  TestRuntime t(60, Screen(v.width, v.height));
  Camera& camera = MakeCamera(t, "Main Camera", v.camera, v.size);
  const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
  // Some points lie outside the screen, such as (-40, h + 90), so the conversion must not clamp.
  // The z of a screen point is its distance from the camera: 6 with a camera at -6 gives world z
  // 0.
  for (Vec3 screen : {Vec3{0, 0, 6}, Vec3{w, h, 6}, Vec3{w / 3, h * 0.8f, 0}, Vec3{17, 1234, 2.5f},
                      Vec3{-40, h + 90, 10}}) {
    Vec3 world = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(world.z, v.camera.z + screen.z, 1e-5);
    Vec3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-2);
    EXPECT_NEAR(back.y, screen.y, 1e-2);
    EXPECT_NEAR(back.z, screen.z, 1e-5);
  }
}

TEST_P(CameraView, ScreenEdgesMapToTheEdgesOfTheView) {
  const View v = GetParam();
  TestRuntime t(60, Screen(v.width, v.height));
  Camera& camera = MakeCamera(t, "Main Camera", v.camera, v.size);
  const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
  // On a 1080 x 1920 screen, size 5 gives 5 * 1080 / 1920 = 2.8125, so the height is fixed by the
  // size and the width follows the screen.
  const float halfWidth = v.size * w / h;

  Vec3 centre = camera.ScreenToWorldPoint({w / 2, h / 2, -v.camera.z});
  EXPECT_NEAR(centre.x, v.camera.x, 1e-4);
  EXPECT_NEAR(centre.y, v.camera.y, 1e-4);
  EXPECT_NEAR(centre.z, 0, 1e-5);  // the drawing plane, as the tracer asks for it
  Vec3 topRight = camera.ScreenToWorldPoint({w, h, 0});
  EXPECT_NEAR(topRight.y, v.camera.y + v.size, 1e-4);
  EXPECT_NEAR(topRight.x, v.camera.x + halfWidth, 1e-4);
  Vec3 bottomLeft = camera.ScreenToWorldPoint({0, 0, 0});
  EXPECT_NEAR(bottomLeft.y, v.camera.y - v.size, 1e-4);

  // The rectangle starts at the bottom left corner and holds full extents, not halves: 5.625 x 10
  // for that same screen.
  engine::Rect view = camera.ViewRect();
  EXPECT_NEAR(view.x, bottomLeft.x, 1e-4);
  EXPECT_NEAR(view.y, bottomLeft.y, 1e-4);
  EXPECT_NEAR(view.width, 2 * halfWidth, 1e-4);
  EXPECT_NEAR(view.height, 2 * v.size, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraView,
    ::testing::Values(View{"Portrait1080x1920", 1080, 1920, {0, 0, -6}, 5},
                      View{"Tall720x1500", 720, 1500, {0, 0, -6}, 11},
                      View{"OffCentre1440x3200", 1440, 3200, {3.5f, -2, -10}, 12.3f},
                      View{"Landscape800x600", 800, 600, {-120, 40, -1}, 9.66f}),
    test_support::ByName());

TEST(Camera, AspectIsWidthOverHeightInSinglePrecision) {
  TestRuntime t(60, Screen(720, 1500));
  Camera& camera = MakeCamera(t, "Main Camera", {0, 0, -6});
  // Compared exactly, because the division has to be done in float. The float nearest to 0.48 is a
  // little below it, so a comparison with 0.48 comes out differently than with a double quotient.
  EXPECT_EQ(camera.aspect(), 720.f / 1500.f);
  EXPECT_LT(static_cast<double>(camera.aspect()), 0.48);  // the double quotient is exactly 0.48

  t.rt.SetScreen(1080, 2160, 420);
  EXPECT_EQ(camera.aspect(), 0.5f);
  // A screen without height gives aspect 0, where a plain division would give infinity.
  t.rt.SetScreen(1080, 0, 420);
  EXPECT_EQ(camera.aspect(), 0.f);
}

TEST(Camera, MainIsTheFirstActiveMainCameraInActivationOrder) {
  TestRuntime t;
  EXPECT_EQ(Camera::main(), nullptr);

  Camera& overlay = MakeCamera(t, "Overlay", {});
  // The flag is cleared after the camera has become active, so main() must go by its present
  // value.
  overlay.isMainCamera = false;
  EXPECT_EQ(Camera::main(), nullptr);

  Camera& first = MakeCamera(t, "First", {});
  Camera& second = MakeCamera(t, "Second", {});
  EXPECT_EQ(Camera::main(), &first);

  // Disabling takes a camera out of the order and enabling puts it at the end: first, second
  // becomes second alone, then second, first.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  first.SetEnabled(true);  // back in, but after the second
  EXPECT_EQ(Camera::main(), &second);

  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  // The destroyed camera is passed over at once, before a frame runs. The second one is still
  // inactive, so no main camera is left.
  engine::Destroy(first.gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  t.rt.RunFrame();
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ACameraOfAnEndedRuntimeIsNotMain) {
  {
    // This runtime ends with its main camera still active, so the null below shows that the camera
    // does not carry over into the next runtime.
    TestRuntime first;
    MakeCamera(first, "Main Camera", {});
  }
  TestRuntime second;
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace platform_test
