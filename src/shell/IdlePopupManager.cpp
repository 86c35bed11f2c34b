/*
 * Update adds up frame time since the last input and calls ShowPopup once the sum reaches
 * idleTime; CloseIdlePopUp undoes it and restarts the count. _popupShown switches between the two
 * states.
 */
#include "shell/IdlePopupManager.h"

#include "ads/AdsCaller.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "services/GameManager.h"

namespace Kelro::Brambleton {

void IdlePopupManager::Start() {
  // Overrides the authored idleTime, which stays in force when there is no GameManager.
  if (GameManager::instance) idleTime = static_cast<float>(GameManager::instance->adTimer);
  _timer = 0;
  _popupShown = false;
  if (engine::GameObject* popup = idlePopup.get()) popup->SetActive(false);
}

void IdlePopupManager::Update() {
  if (_popupShown) return;
  if (engine::Input::anyKeyDown() || engine::Input::GetMouseButtonDown(0) ||
      engine::Input::touchCount() > 0)
    _timer = 0;
  // Added after the reset, so a frame with input ends at one deltaTime, not at zero.
  _timer += engine::Time::deltaTime();
  if (_timer >= idleTime) ShowPopup();
}

void IdlePopupManager::ShowPopup() {
  _popupShown = true;
  if (AdsCaller::Instance) AdsCaller::Instance->ShowRectBanner();
  if (engine::GameObject* popup = idlePopup.get()) popup->SetActive(true);
}

void IdlePopupManager::CloseIdlePopUp() {
  _timer = 0;
  if (AdsCaller::Instance) AdsCaller::Instance->DestroyRectBanner();
  _popupShown = false;
  if (engine::GameObject* popup = idlePopup.get()) popup->SetActive(false);
}

}  // namespace Kelro::Brambleton
