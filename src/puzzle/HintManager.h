#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"
#include "puzzle/NodeData.h"

namespace Tavro::Pathlet {

// Plays the solution on the segments' own fill tubes, one step after another, until the level
// is won. It moves clip ranges only: a demonstrated segment never counts as filled and keeps
// its material. Pauses while a panel is open; a press wipes it, a release restarts it.
// One per level.
class HintManager : public engine::Component {
 public:
  HintManager();

  // The solution: per step, the record the step's segment is entered from.
  std::vector<engine::Ref<NodeData>> nodesArray;
  float duration = 1.0f;  // seconds to fill one segment
  int currentIndex = 0;
  bool isToShowHint = false;
  bool isTemporaryStopHint = false;
  engine::RoutineHandle fillLineCoroutine = 0;  // 0: none running

  engine::WaitForSeconds pointOne{0.1f};   // before each step
  engine::WaitForSeconds pointFive{0.5f};  // before starting over
  engine::WaitForSeconds one{1.0f};        // after a release

  void ShowHint();
  void StartFillingLine(engine::WaitForSeconds initialDelay);
  void StopHint(bool isLevelCompleted);
  void UiOpened(bool isOpen);
  void StopCurrentCoroutine();
  void ClearEverything();
  void RestartFilling();
  engine::Routine FillLineCoroutine(engine::WaitForSeconds initialDelay);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StopRunningRoutine();
};

}  // namespace Tavro::Pathlet
