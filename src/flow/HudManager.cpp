#include "flow/HudManager.h"

#include <string>

#include "ads/AdsCaller.h"
#include "flow/PrefsHandler.h"
#include "platform/core/PlayerPrefs.h"
#include "puzzle/EventManager.h"
#include "shell/SharedUI.h"

namespace Tavro::Pathlet {

void HudManager::Awake() {
  StartRoutine(CloseLoading());
  if (engine::Text* label = levelNumber.get())
    label->color = PrefsHandler::GetBool(PrefsHandler::IsDarkMode) ? levelNumberColorForDarkMode
                                                                   : levelNumberColorForLightMode;
}

void HudManager::OnEnable() {
  EventManager::onPathCompleted.Subscribe(this, &HudManager::SetLevelComplete);
  EventManager::onActivateTutorial.Subscribe(this, &HudManager::SetUiForTutorial);
}

void HudManager::OnDisable() {
  EventManager::onPathCompleted.Unsubscribe(this, &HudManager::SetLevelComplete);
  EventManager::onActivateTutorial.Unsubscribe(this, &HudManager::SetUiForTutorial);
}

void HudManager::SetUiForTutorial(bool isTutorialActivating) {
  if (engine::GameObject* group = hud.get()) group->SetActive(!isTutorialActivating);
  if (engine::GameObject* bar = topBar.get()) bar->SetActive(!isTutorialActivating);
}

void HudManager::SetLevelComplete(bool isLevelCompleted) {
  if (!isLevelCompleted) return;
  if (AdsCaller::Instance) AdsCaller::Instance->ShowTimerAd();
  if (engine::Button* button = settingBtn.get()) button->interactable = false;
  if (engine::Button* button = tutorialBtn.get()) button->interactable = false;
  if (engine::GameObject* group = hud.get()) group->SetActive(false);
  if (engine::GameObject* panel = levelCompleteMenu.get()) panel->SetActive(true);
}

engine::Routine HudManager::CloseLoading() {
  if (PrefsHandler::GetBool(PrefsHandler::IsAlreadyLaunched)) {
    PerformCloseLoading();
    if (engine::GameObject* group = hud.get()) group->SetActive(true);
    if (engine::GameObject* bar = topBar.get()) bar->SetActive(true);
    co_return;
  }
  co_await delay;
  PerformCloseLoading();
  PrefsHandler::SetBool(PrefsHandler::IsAlreadyLaunched, true);
  EventManager::InvokeActivateTutorial(true);
}

void HudManager::PerformCloseLoading() {
  if (SharedUI* menus = SharedUI::Instance) menus->HideAll();
  if (engine::Text* label = levelNumber.get())
    label->text =
        " Level " + std::to_string(engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber));
}

}  // namespace Tavro::Pathlet
