#include "platform/physics/internal/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

Vec3 SphereCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

float SphereCollider::worldRadius() const {
  Vec3 s = transform().lossyScale();
  // Absolute values keep a mirrored scale from shrinking the ball: radius 0.5 under scale (-4, 1,
  // 1) gives 2.
  return std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

bool SphereCollider::OverlapsSphere(Vec3 centre, float sphereRadius) const {
  float reach = worldRadius() + sphereRadius;
  Vec3 d = centre - worldCenter();
  return Vec3::Dot(d, d) <= reach * reach;
}

}  // namespace engine
