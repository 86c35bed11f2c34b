#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace engine {

// A ball around `center` (local space). The world radius scales with the largest axis of the
// object's scale, so the ball stays round under a stretched object.
class SphereCollider : public Collider {
 public:
  Vec3 center{};
  float radius = 0.5f;

  Vec3 worldCenter() const;
  float worldRadius() const;
  bool OverlapsSphere(Vec3 centre, float sphereRadius) const override;
};

}  // namespace engine
