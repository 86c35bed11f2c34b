/*
 * Maps between screen pixels and world units around the camera's position, and keeps the list from
 * which the main camera is picked. Both point mappings use the same scale and the same screen
 * middle, so one undoes the other up to rounding. Enabling adds a camera to the list, disabling or
 * freeing removes it, and main() returns the first that qualifies.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

// Enabled cameras in the order they became active. Cameras take themselves out when disabled
// and again when freed, so the list never holds a dangling entry.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* camera) {
  auto& cameras = Enabled();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

// World units per screen pixel: the visible height is two orthographic sizes.
double UnitsPerPixel(float orthographicSize) {
  // A screen without height counts as one pixel high, which avoids dividing by zero. With size 5
  // and 1000 pixels, a pixel is 0.01 units.
  int height = std::max(Screen::height(), 1);
  return 2.0 * orthographicSize / height;
}

}  // namespace

Camera::~Camera() {
  Forget(this);
}

void Camera::OnEnable() {
  // Removing first prevents a double entry and puts a re-enabled camera last, behind the others
  // main() tries.
  Forget(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() {
  Forget(this);
}

Camera* Camera::main() {
  MainThread::Check("Camera.main");
  for (Camera* camera : Enabled())
    if (camera->isMainCamera && camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

float Camera::aspect() const {
  int w = Screen::width(), h = Screen::height();
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 eye = transform().position();
  double k = UnitsPerPixel(orthographicSize);
  double cx = Screen::width() / 2.0, cy = Screen::height() / 2.0;
  return {static_cast<float>(eye.x + (screen.x - cx) * k),
          static_cast<float>(eye.y + (screen.y - cy) * k), eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 eye = transform().position();
  double k = UnitsPerPixel(orthographicSize);
  double cx = Screen::width() / 2.0, cy = Screen::height() / 2.0;
  return {static_cast<float>(cx + (world.x - eye.x) / k),
          static_cast<float>(cy + (world.y - eye.y) / k), world.z - eye.z};
}

Rect Camera::ViewRect() const {
  Vec3 eye = transform().position();
  float halfHeight = orthographicSize;
  // With size 5 on a 200 x 100 screen, aspect is 2 and the view is 20 wide and 10 high.
  float halfWidth = orthographicSize * aspect();
  return {eye.x - halfWidth, eye.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

}  // namespace engine
