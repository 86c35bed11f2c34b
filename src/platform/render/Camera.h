#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// An orthographic camera looking along +z. Its transform position is the centre of view (x, y)
// and its depth (z); rotation and scale of the camera object are not used. Screen points are in
// pixels with the origin at the bottom left; a screen point's z is the distance in front of the
// camera.
class Camera : public Component {
 public:
  ~Camera() override;

  // The first active, enabled camera marked as main, in the order cameras became active; none if
  // there is no such camera.
  static Camera* main();

  // Screen width / height in single precision; 0 while the screen has no height.
  float aspect() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world rectangle in view: orthographicSize above and below the centre, aspect times that
  // to each side.
  Rect ViewRect() const;

  float orthographicSize = 5;  // half the visible height, world units
  Color backgroundColor = Color::Hex(0x314d79);
  bool isMainCamera = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
