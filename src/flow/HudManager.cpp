#include "flow/HudManager.h"

#include <string>

#include "ads/AdsCaller.h"
#include "flow/PrefsHandler.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Routine.h"
#include "puzzle/EventManager.h"
#include "shell/SharedUI.h"
#include "shell/SoundManager.h"

namespace Tavro::Pathlet {

void HudManager::Awake() {
  StartRoutine(CloseLoading());
  // The signal reports only later changes, so the label's first colour has to come from the saved
  // theme.
  GameModeChanged(PrefsHandler::GetBool(PrefsHandler::IsDarkMode));
}

void HudManager::OnEnable() {
  if (engine::Button* button = settingBtn.get())
    button->AddListener(this, &HudManager::SettingButtonClicked);
  if (engine::Button* button = tutorialBtn.get())
    button->AddListener(this, &HudManager::TutorialButtonClick);
  EventManager::onPathCompleted.Subscribe(this, &HudManager::SetLevelComplete);
  EventManager::onActivateTutorial.Subscribe(this, &HudManager::SetUiForTutorial);
  EventManager::onLevelFail.Subscribe(this, &HudManager::SetLevelFail);
  EventManager::onGameModeChange.Subscribe(this, &HudManager::GameModeChanged);
}

void HudManager::OnDisable() {
  if (engine::Button* button = settingBtn.get())
    button->RemoveListener(this, &HudManager::SettingButtonClicked);
  if (engine::Button* button = tutorialBtn.get())
    button->RemoveListener(this, &HudManager::TutorialButtonClick);
  EventManager::onPathCompleted.Unsubscribe(this, &HudManager::SetLevelComplete);
  EventManager::onActivateTutorial.Unsubscribe(this, &HudManager::SetUiForTutorial);
  EventManager::onLevelFail.Unsubscribe(this, &HudManager::SetLevelFail);
  EventManager::onGameModeChange.Unsubscribe(this, &HudManager::GameModeChanged);
}

void HudManager::SetUiForTutorial(bool isTutorialActivating) {
  // The flag is inverted: true hides both groups as the tutorial opens, false brings them back
  // when it closes.
  if (engine::GameObject* group = hud.get()) group->SetActive(!isTutorialActivating);
  if (engine::GameObject* bar = topBar.get()) bar->SetActive(!isTutorialActivating);
}

void HudManager::SetLevelComplete(bool isLevelCompleted) {
  // The signal also carries false, which must not open the panel.
  if (!isLevelCompleted) return;
  if (AdsCaller::Instance) AdsCaller::Instance->ShowTimerAd();
  // Both buttons are locked so that neither settings nor the tutorial can open over the result
  // panel; nothing here unlocks them again.
  if (engine::Button* button = settingBtn.get()) button->interactable = false;
  if (engine::Button* button = tutorialBtn.get()) button->interactable = false;
  if (engine::GameObject* group = hud.get()) group->SetActive(false);
  if (engine::GameObject* panel = levelCompleteMenu.get()) panel->SetActive(true);
}

void HudManager::SetLevelFail() {
  engine::GameObject* panel = levelFailMenu.get();
  // The panel is only activated if it is not already active, so repeated failures do not restart
  // it.
  if (panel && !panel->activeSelf()) panel->SetActive(true);
}

void HudManager::GameModeChanged(bool isDarkMode) {
  if (engine::Text* label = levelNumber.get())
    label->color = isDarkMode ? levelNumberColorForDarkMode : levelNumberColorForLightMode;
}

void HudManager::SettingButtonClicked() {
  EventManager::InvokeUiOpen(true);
  PlayClick();
  if (engine::GameObject* panel = settingMenu.get()) panel->SetActive(true);
}

void HudManager::TutorialButtonClick() {
  EventManager::InvokeUiOpen(true);
  PlayClick();
  EventManager::InvokeActivateTutorial(true);
}

void HudManager::ActivateAdsUi() {
  engine::GameObject* panel = settingMenu.get();
  if (panel && panel->activeSelf()) panel->SetActive(false);
}

void HudManager::PlayClick() const {
  if (SoundManager::Instance) SoundManager::Instance->PlayAudioClip(clickAudio);
}

engine::Routine HudManager::CloseLoading() {
  // On later launches the HUD and top bar are switched on here. The first launch skips that,
  // because the tutorial signal at the end would hide them again at once.
  if (PrefsHandler::GetBool(PrefsHandler::IsAlreadyLaunched)) {
    PerformCloseLoading();
    if (engine::GameObject* group = hud.get()) group->SetActive(true);
    if (engine::GameObject* bar = topBar.get()) bar->SetActive(true);
    co_return;
  }
  co_await delay;
  PerformCloseLoading();
  // Saved only after the pause, so a first run that ends within those 0.3 seconds is treated as a
  // first launch next time too.
  PrefsHandler::SetBool(PrefsHandler::IsAlreadyLaunched, true);
  EventManager::InvokeActivateTutorial(true);
}

void HudManager::PerformCloseLoading() {
  // HideAll is skipped when no shared menus exist, but the level label is still written.
  if (SharedUI* menus = SharedUI::Instance) menus->HideAll();
  if (engine::Text* label = levelNumber.get())
    label->text =
        " Level " + std::to_string(engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber));
}

}  // namespace Tavro::Pathlet
