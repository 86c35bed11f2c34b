/*
 * Shows the failure graphic, then hides it and the panel through two separate delayed calls, made
 * by the names registered in the constructor.
 */
#include "flow/LevelFail.h"

namespace Tavro::Pathlet {

LevelFail::LevelFail() {
  RegisterMethod("CloseMe", [this] { CloseMe(); });
  RegisterMethod("CloseFailObject", [this] { CloseFailObject(); });
}

void LevelFail::OnEnable() {
  // Needed on every opening, because CloseFailObject may have left the graphic hidden.
  if (engine::GameObject* graphic = failObject.get()) graphic->SetActive(true);
  Invoke("CloseMe", closeTime);
  Invoke("CloseFailObject", closeFailObjectTime);
}

void LevelFail::CloseMe() {
  gameObject().SetActive(false);
}

void LevelFail::CloseFailObject() {
  if (engine::GameObject* graphic = failObject.get()) graphic->SetActive(false);
}

}  // namespace Tavro::Pathlet
