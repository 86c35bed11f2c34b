/*
 * Ties the tutorial overlay to an event and a button: while enabled it listens to
 * onActivateTutorial and to the close button. Opening blocks input before showing the overlay;
 * closing announces the change, lifts the block and then hides it.
 */
#include "flow/TutorialHandler.h"

#include "platform/core/Log.h"
#include "puzzle/EventManager.h"
#include "shell/SoundManager.h"

namespace Tavro::Pathlet {

void TutorialHandler::OnEnable() {
  EventManager::onActivateTutorial.Subscribe(this, &TutorialHandler::ShowTutorial);
  if (engine::Button* button = closeBtn.get())
    button->AddListener(this, &TutorialHandler::CloseTutorial);
}

// Undoes OnEnable pair by pair, so that enabling again does not leave double registrations.
void TutorialHandler::OnDisable() {
  EventManager::onActivateTutorial.Unsubscribe(this, &TutorialHandler::ShowTutorial);
  if (engine::Button* button = closeBtn.get())
    button->RemoveListener(this, &TutorialHandler::CloseTutorial);
}

void TutorialHandler::ShowTutorial(bool isToActivate) {
  engine::Log::Info("ShowTutorial 1");
  // A request with false ends here, since hiding the overlay is left to CloseTutorial.
  if (!isToActivate) return;
  engine::Log::Info("ShowTutorial");
  EventManager::InvokeBlockUserInput(true);
  if (engine::GameObject* overlay = tutorialParent.get()) overlay->SetActive(true);
}

void TutorialHandler::CloseTutorial() {
  EventManager::InvokeUiOpen(false);
  if (SoundManager::Instance) SoundManager::Instance->PlayAudioClip(buttonClickAudio);
  EventManager::InvokeActivateTutorial(false);
  EventManager::InvokeBlockUserInput(false);
  if (engine::GameObject* overlay = tutorialParent.get()) overlay->SetActive(false);
}

}  // namespace Tavro::Pathlet
