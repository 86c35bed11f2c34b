/*
 * Combines the enabled groups found from an object up to its root: alphas multiply, while one
 * group saying no is enough to switch off interaction or raycasts.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace engine {
namespace {

template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->enabled()) visit(*group);
}

}  // namespace

// A disabled group counts as 1 but the groups above still apply. An alpha of 0.5 below a parent's
// 0.5 gives 0.25.
float CanvasGroup::effectiveAlpha() const {
  float above = gameObject().parent() ? AlphaAt(*gameObject().parent()) : 1.f;
  return (enabled() ? Clamp01(alpha) : 1.f) * above;
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&a](const CanvasGroup& g) { a *= Clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool yes = true;
  // The walk has no early exit; once yes is false, later groups cannot make it true again.
  ForEachGroup(object, [&yes](const CanvasGroup& g) { yes = yes && g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool yes = true;
  ForEachGroup(object, [&yes](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
  return yes;
}

}  // namespace engine
