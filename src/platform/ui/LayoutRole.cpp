#include "platform/ui/LayoutRole.h"

#include "platform/core/GameObject.h"

namespace engine {

LayoutRole& LayoutRole::Mark(GameObject& object, Kind kind, bool namesPanel) {
  auto* role = object.GetComponent<LayoutRole>();
  if (!role) role = &object.AddComponent<LayoutRole>();
  role->kind = kind;
  role->namesPanel = namesPanel;
  return *role;
}

}  // namespace engine
