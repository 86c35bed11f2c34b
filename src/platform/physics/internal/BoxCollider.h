#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` around `center` (local space), turned with the object about the screen axis.
// Its world extents are size times the object's scale along the box's own axes.
class BoxCollider : public Collider {
 public:
  Vec3 center{};
  Vec3 size = Vec3::One();

  Vec3 worldCenter() const;
  Vec3 worldHalfExtents() const;
  bool OverlapsSphere(Vec3 centre, float sphereRadius) const override;
};

}  // namespace engine
