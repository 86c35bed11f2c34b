#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

// Constant-initialised, so a slot is usable before any dynamic initialiser runs.
PATHLET_SIGNAL_CONSTINIT GameSignal<> EventManager::onLineComplete{"onLineComplete"};
PATHLET_SIGNAL_CONSTINIT GameSignal<> EventManager::onCheckPathProgress{"onCheckPathProgress"};
PATHLET_SIGNAL_CONSTINIT GameSignal<bool> EventManager::onPathCompleted{"onPathCompleted"};
PATHLET_SIGNAL_CONSTINIT GameSignal<> EventManager::onLevelFail{"onLevelFail"};
PATHLET_SIGNAL_CONSTINIT GameSignal<> EventManager::onDisplayHint{"onDisplayHint"};
PATHLET_SIGNAL_CONSTINIT GameSignal<bool> EventManager::onBlockUserInput{"onBlockUserInput"};
PATHLET_SIGNAL_CONSTINIT GameSignal<bool> EventManager::onUiOpen{"onUiOpen"};
PATHLET_SIGNAL_CONSTINIT GameSignal<bool> EventManager::onInputHeldDown{"onInputHeldDown"};
PATHLET_SIGNAL_CONSTINIT GameSignal<bool> EventManager::onGameModeChange{"onGameModeChange"};
PATHLET_SIGNAL_CONSTINIT GameSignal<> EventManager::onSkipLevel{"onSkipLevel"};
PATHLET_SIGNAL_CONSTINIT GameSignal<> EventManager::onShowHardLevel{"onShowHardLevel"};
PATHLET_SIGNAL_CONSTINIT GameSignal<bool> EventManager::onActivateTutorial{"onActivateTutorial"};

void EventManager::InvokeLineComplete() {
  onLineComplete.Raise();
}
void EventManager::InvokeCheckPathProgress() {
  onCheckPathProgress.Raise();
}
// Passing false does not end the attempt: EffectManager and HintManager both return at once on it.
void EventManager::InvokePathCompleted(bool isPathCompleted) {
  onPathCompleted.Raise(isPathCompleted);
}
void EventManager::InvokeLevelFail() {
  onLevelFail.Raise();
}
void EventManager::InvokeDisplayHint() {
  onDisplayHint.Raise();
}
void EventManager::InvokeBlockUserInput(bool isToBlock) {
  onBlockUserInput.Raise(isToBlock);
}
// HintManager stops its demonstration on true; on false it only lets the next release resume it.
void EventManager::InvokeUiOpen(bool isOpened) {
  onUiOpen.Raise(isOpened);
}
void EventManager::InvokeInputHeldDown(bool isHeldDown) {
  onInputHeldDown.Raise(isHeldDown);
}
void EventManager::InvokeGameModeChange(bool isDarkMode) {
  onGameModeChange.Raise(isDarkMode);
}
void EventManager::InvokeSkipLevel() {
  onSkipLevel.Raise();
}
void EventManager::InvokeShowHardLevel() {
  onShowHardLevel.Raise();
}
void EventManager::InvokeActivateTutorial(bool isToActivate) {
  onActivateTutorial.Raise(isToActivate);
}

}  // namespace Tavro::Pathlet
