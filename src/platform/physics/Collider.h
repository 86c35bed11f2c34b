#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// A shape on a scene object that overlap queries can find. Shapes are in the object's local
// space, so they move, turn and scale with it. Only enabled colliders on active objects take part.
class Collider : public Component {
 public:
  ~Collider() override;

  // Touching counts as overlapping. World units.
  virtual bool OverlapsSphere(Vec3 centre, float radius) const = 0;

  // Colliders that are active and enabled, in the order they became so; for the queries.
  static const std::vector<Collider*>& Enabled();

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
