#include "shell/CameraScreenResolution.h"

#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

float CameraScreenResolution::OrthoSizeFor(float aspect) {
  // The bounds are double constants compared with the aspect widened to double, except 0.5,
  // which is compared in single precision. The difference decides the edges: a 720 x 1500
  // screen's single-precision 0.48 is just below the double 0.48 and so gets 11, and a
  // 51 x 100 screen (a float just below 0.51) stays in the 10.8 row.
  const double a = aspect;
  if (a <= 0.47) return 12.3f;
  if (a <= 0.48) return 11.f;
  if (aspect < 0.5f) return 10.9f;
  if (a < 0.51) return 10.8f;
  if (a < 0.52) return 10.65f;
  if (a < 0.53) return 10.38f;
  if (a < 0.54) return 10.26f;
  if (a < 0.55) return 10.f;
  if (a < 0.56) return 9.6f;
  return 9.66f;  // the widest screens: slightly more than the row above, as authored
}

void CameraScreenResolution::OnEnable() {
  // A 64-bit product: the pixel count of a large screen does not fit in an int. The design's
  // line, "Resolution:" and the count, is followed by words saying what the number is.
  const int width = engine::Screen::width(), height = engine::Screen::height();
  const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
  engine::Log::Info("Resolution:" + std::to_string(pixels) + " pixels (a " + std::to_string(width) +
                    " x " + std::to_string(height) + " screen, the camera fitted to its shape)");
  SetCameraOrthoSize();
}

void CameraScreenResolution::SetCameraOrthoSize() {
  engine::MainThread::Check("CameraScreenResolution.SetCameraOrthoSize");
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("CameraScreenResolution: no main camera to fit");
    return;
  }
  camera->orthographicSize = OrthoSizeFor(camera->aspect());
}
