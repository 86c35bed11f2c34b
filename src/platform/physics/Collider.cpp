#include "platform/physics/Collider.h"

#include <algorithm>

namespace engine {
namespace {

// Colliders take themselves out when disabled and again when freed, so the list never holds a
// dangling entry.
std::vector<Collider*>& Registry() {
  static std::vector<Collider*> colliders;
  return colliders;
}

void Forget(Collider* collider) {
  auto& colliders = Registry();
  colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
}

}  // namespace

Collider::~Collider() {
  Forget(this);
}

const std::vector<Collider*>& Collider::Enabled() {
  return Registry();
}

void Collider::OnEnable() {
  Forget(this);
  Registry().push_back(this);
}

void Collider::OnDisable() {
  Forget(this);
}

}  // namespace engine
