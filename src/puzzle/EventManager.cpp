/*
 * Defines the shared signals and the thin operations that raise them. Each operation hands its
 * argument to Raise, which checks the thread, writes the trace record and runs the handlers before
 * returning. Raise walks a snapshot, so a handler removed meanwhile is still called in that raise
 * and one added waits for the next.
 */
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

// Constant-initialised, so a slot is usable before any dynamic initialiser runs.
constinit GameSignal<> EventManager::onLineComplete{"onLineComplete"};
// The name labels the trace record, the thread check and the error logged for a skipped handler.
constinit GameSignal<> EventManager::onCheckPathProgress{"onCheckPathProgress"};
constinit GameSignal<bool> EventManager::onPathCompleted{"onPathCompleted"};
constinit GameSignal<> EventManager::onLevelFail{"onLevelFail"};
constinit GameSignal<> EventManager::onDisplayHint{"onDisplayHint"};
constinit GameSignal<bool> EventManager::onBlockUserInput{"onBlockUserInput"};
constinit GameSignal<bool> EventManager::onUiOpen{"onUiOpen"};
constinit GameSignal<bool> EventManager::onInputHeldDown{"onInputHeldDown"};
constinit GameSignal<bool> EventManager::onGameModeChange{"onGameModeChange"};
constinit GameSignal<> EventManager::onSkipLevel{"onSkipLevel"};
constinit GameSignal<> EventManager::onShowHardLevel{"onShowHardLevel"};
constinit GameSignal<bool> EventManager::onActivateTutorial{"onActivateTutorial"};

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
