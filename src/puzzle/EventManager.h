#pragma once

#include "puzzle/GameSignal.h"

namespace Tavro::Pathlet {

// The hub through which scene components tell each other about game events. The signals are
// process-wide and outlive scene loads; a listener subscribes when it becomes active and
// unsubscribes the same pairs when it becomes inactive, so the lists never need clearing.
// Delivery is synchronous, in subscription order, and raises may nest.
class EventManager {
 public:
  EventManager() = delete;

  static GameSignal<> onLineComplete;
  static GameSignal<> onCheckPathProgress;
  static GameSignal<bool> onPathCompleted;
  static GameSignal<> onLevelFail;
  static GameSignal<> onDisplayHint;
  static GameSignal<bool> onBlockUserInput;
  static GameSignal<bool> onUiOpen;
  static GameSignal<bool> onInputHeldDown;
  static GameSignal<bool> onGameModeChange;
  static GameSignal<> onSkipLevel;
  static GameSignal<> onShowHardLevel;
  static GameSignal<bool> onActivateTutorial;

  // Main thread only. With no subscriber a raise does nothing beyond its trace record.
  static void InvokeLineComplete();
  static void InvokeCheckPathProgress();
  static void InvokePathCompleted(bool isPathCompleted);
  static void InvokeLevelFail();
  static void InvokeDisplayHint();
  static void InvokeBlockUserInput(bool isToBlock);
  static void InvokeUiOpen(bool isOpened);
  static void InvokeInputHeldDown(bool isHeldDown);
  static void InvokeGameModeChange(bool isDarkMode);
  static void InvokeSkipLevel();
  static void InvokeShowHardLevel();
  static void InvokeActivateTutorial(bool isToActivate);
};

}  // namespace Tavro::Pathlet
