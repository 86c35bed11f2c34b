/*
 * Turns presses and releases into onInputHeldDown raises; the flag changes first, so IsHeldDown
 * already agrees when handlers run.
 */
#include "puzzle/InputHandling.h"

#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

void InputHandling::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
  _isHeldDown = true;
  EventManager::InvokeInputHeldDown(true);
}

void InputHandling::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
  _isHeldDown = false;
  EventManager::InvokeInputHeldDown(false);
}

}  // namespace Tavro::Pathlet
