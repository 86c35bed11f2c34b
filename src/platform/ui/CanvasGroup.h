#pragma once

#include "platform/core/Component.h"

namespace engine {

class GameObject;

// Opacity and input switches for a whole subtree. Only enabled groups count.
class CanvasGroup : public Component {
 public:
  // Own alpha times the alphas of the groups above, each taken as 0..1.
  float effectiveAlpha() const;

  // The product of the groups on the object and above it (1 with none).
  static float AlphaAt(const GameObject& object);
  // False when a group on the object or above it is not interactable.
  static bool InteractableAt(const GameObject& object);
  // False when a group on the object or above it does not block raycasts.
  static bool BlocksRaycastsAt(const GameObject& object);

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
