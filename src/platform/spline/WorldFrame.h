#pragma once

#include "platform/core/Math.h"

namespace engine {

class Transform;

// A transform's whole local-to-world map, read once: where the origin and the three unit axes
// land. Cheap to apply to many points and to compare, which tells a mesh whether the object
// moved since it was built.
struct WorldFrame {
  Vec3 origin{}, ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};

  static WorldFrame Of(const Transform& transform);
  Vec3 Point(Vec3 local) const { return origin + ex * local.x + ey * local.y + ez * local.z; }
  Vec3 Direction(Vec3 local) const { return ex * local.x + ey * local.y + ez * local.z; }
  friend bool operator==(const WorldFrame&, const WorldFrame&) = default;
};

}  // namespace engine
