/*
 * Walks the enabled colliders in list order and leaves the shape test to each one's own
 * OverlapsSphere.
 */
#include "platform/physics/Physics.h"

#include "platform/core/MainThread.h"
#include "platform/physics/Collider.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius) {
  MainThread::Check("Physics.OverlapSphere");
  std::vector<Collider*> hits;
  // Written as a negation because comparisons with NaN are false, so NaN leaves here too.
  if (!(radius >= 0)) return hits;
  for (Collider* collider : Collider::Enabled())
    if (collider->isActiveAndEnabled() && collider->OverlapsSphere(centre, radius))
      hits.push_back(collider);
  return hits;
}

}  // namespace engine
