#include "platform/physics/internal/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"

namespace engine {

Vec3 BoxCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

Vec3 BoxCollider::worldHalfExtents() const {
  Vec3 s = transform().lossyScale();
  return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2, std::abs(size.z * s.z) / 2};
}

bool BoxCollider::OverlapsSphere(Vec3 centre, float sphereRadius) const {
  // Into the box's own axes: undo its turn about z, then clamp to the box for the nearest point.
  Vec3 d = centre - worldCenter();
  double turn = -static_cast<double>(transform().rotation()) * std::numbers::pi / 180.0;
  double c = std::cos(turn), s = std::sin(turn);
  Vec3 local{static_cast<float>(d.x * c - d.y * s), static_cast<float>(d.x * s + d.y * c), d.z};
  Vec3 h = worldHalfExtents();
  Vec3 nearest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
               std::clamp(local.z, -h.z, h.z)};
  Vec3 gap = local - nearest;
  return Vec3::Dot(gap, gap) <= sphereRadius * sphereRadius;
}

}  // namespace engine
