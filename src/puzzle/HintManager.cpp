#include "puzzle/HintManager.h"

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/EventManager.h"
#include "puzzle/PathDrawing.h"

namespace Tavro::Pathlet {
namespace {

engine::TubeGenerator* TubeOf(const engine::Ref<NodeData>& record) {
  const NodeData* node = record.get();
  const PathDrawing* drawing = node ? node->pathDrawer.get() : nullptr;
  return drawing ? drawing->tubeGenerator() : nullptr;
}

}  // namespace

HintManager::HintManager() {
  RegisterMethod("RestartFilling", [this] { RestartFilling(); });
}

void HintManager::OnEnable() {
  EventManager::onDisplayHint.Subscribe(this, &HintManager::ShowHint);
  EventManager::onPathCompleted.Subscribe(this, &HintManager::StopHint);
  EventManager::onUiOpen.Subscribe(this, &HintManager::UiOpened);
  isTemporaryStopHint = false;
  // An earned hint resumes when the level is shown again.
  if (isToShowHint) ShowHint();
}

void HintManager::OnDisable() {
  EventManager::onDisplayHint.Unsubscribe(this, &HintManager::ShowHint);
  EventManager::onPathCompleted.Unsubscribe(this, &HintManager::StopHint);
  EventManager::onUiOpen.Unsubscribe(this, &HintManager::UiOpened);
  // A hidden level shows no half-played demonstration.
  StopCurrentCoroutine();
}

void HintManager::Update() {
  if (!isToShowHint || isTemporaryStopHint) return;
  if (engine::Input::GetMouseButtonDown(0))
    StopCurrentCoroutine();
  else if (engine::Input::GetMouseButtonUp(0))
    StartFillingLine(one);
}

void HintManager::ShowHint() {
  // One step is no demonstration.
  if (nodesArray.size() < 2) return;
  isToShowHint = true;
  StartFillingLine(pointOne);
}

void HintManager::StartFillingLine(engine::WaitForSeconds initialDelay) {
  if (!isToShowHint) return;
  StopRunningRoutine();
  // Hidden: OnEnable starts it again.
  if (!isActiveAndEnabled()) return;
  fillLineCoroutine = StartRoutine(FillLineCoroutine(initialDelay));
}

void HintManager::StopHint(bool isLevelCompleted) {
  if (!isLevelCompleted) return;
  // The completed drawing stays as it is.
  isToShowHint = false;
  StopRunningRoutine();
}

void HintManager::UiOpened(bool isOpen) {
  if (!isToShowHint) return;
  if (isOpen) {
    isTemporaryStopHint = true;
    StopRunningRoutine();
  } else {
    // Resumes at the next release, at the interrupted step.
    isTemporaryStopHint = false;
  }
}

void HintManager::StopCurrentCoroutine() {
  ClearEverything();
  StopRunningRoutine();
}

void HintManager::ClearEverything() {
  currentIndex = 0;
  for (const engine::Ref<NodeData>& record : nodesArray)
    if (engine::TubeGenerator* tube = TubeOf(record)) tube->SetClipRange(0, 0);
}

void HintManager::RestartFilling() {
  ClearEverything();
  StartFillingLine(pointFive);
}

void HintManager::StopRunningRoutine() {
  if (fillLineCoroutine != 0) StopRoutine(fillLineCoroutine);
  fillLineCoroutine = 0;
}

engine::Routine HintManager::FillLineCoroutine(engine::WaitForSeconds initialDelay) {
  co_await initialDelay;
  // The step may have run past the end meanwhile (a reward while "RestartFilling" is pending);
  // the pending restart picks the demonstration up again.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(nodesArray.size())) co_return;
  const NodeData* record = nodesArray[static_cast<size_t>(currentIndex)].get();
  engine::Ref<engine::TubeGenerator> tube = TubeOf(nodesArray[static_cast<size_t>(currentIndex)]);
  if (!record || !tube) co_return;

  // Entered from the spline's end the fill grows back from 1 towards 0.
  const bool fromEnd = record->clipType == ClipType::ClipTo;
  const float start = fromEnd ? 1.f : 0.f;
  const float end = fromEnd ? 0.f : 1.f;
  if (fromEnd)
    tube->SetClipTo(1);
  else
    tube->SetClipFrom(0);
  // False once the tube has gone: the demonstration of this step ends there.
  auto setAnimated = [&tube, fromEnd](float value) {
    engine::TubeGenerator* live = tube.get();
    if (!live) return false;
    if (fromEnd)
      live->SetClipFrom(value);
    else
      live->SetClipTo(value);
    return true;
  };

  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    float t = engine::Clamp01(elapsed / duration);
    if (!setAnimated(start + (end - start) * t)) co_return;
    co_await engine::NextFrame{};
  }
  if (!setAnimated(end)) co_return;

  ++currentIndex;
  if (currentIndex >= static_cast<int>(nodesArray.size()))
    Invoke("RestartFilling", 0.5f);
  else
    StartFillingLine(pointOne);
}

}  // namespace Tavro::Pathlet
