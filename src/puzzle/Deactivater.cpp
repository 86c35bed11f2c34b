/*
 * Schedules its object's switch-off by name, so the string in Start must match the one the
 * constructor registers.
 */
#include "puzzle/Deactivater.h"

#include "platform/core/GameObject.h"

namespace Tavro::Pathlet {

Deactivater::Deactivater() {
  RegisterMethod("DeactivateMe", [this] { DeactivateMe(); });
}

void Deactivater::Start() {
  Invoke("DeactivateMe", deactivatingTime);
}

void Deactivater::DeactivateMe() {
  gameObject().SetActive(false);
}

}  // namespace Tavro::Pathlet
