#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider;

// Overlap queries over the colliders of the current scene. There is no simulation: shapes
// are where their objects are at the moment of the call.
class Physics {
 public:
  Physics() = delete;

  // Colliders of active objects that overlap or touch the sphere (world units), in the order
  // they became active. A negative or non-numeric radius finds nothing. Not owned.
  static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius);
};

}  // namespace engine
