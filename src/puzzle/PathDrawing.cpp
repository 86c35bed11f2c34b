/*
 * Shows one segment's state through its tube's clip range and its renderer's material. A snap sets
 * the flag and opens the clip from 0 to 1, but the filled material waits until the whole level is
 * won. A fail swaps the material at once and leaves flag and clip alone until the delayed reset.
 */
#include "puzzle/PathDrawing.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

PathDrawing::PathDrawing() {
  // Invoke finds the reset by this string, so it must match the one in DoNecessaryWork.
  RegisterMethod("SetDataToNormal", [this] { SetDataToNormal(); });
}

void PathDrawing::Awake() {
  _tubePath = gameObject().GetComponent<engine::TubeGenerator>();
  if (!_tubePath)
    engine::Log::Error("PathDrawing on '" + gameObject().name() + "' has no TubeGenerator");
}

void PathDrawing::OnEnable() {
  EventManager::onLevelFail.Subscribe(this, &PathDrawing::DoNecessaryWork);
  EventManager::onPathCompleted.Subscribe(this, &PathDrawing::CompleteTheShape);
}

void PathDrawing::OnDisable() {
  EventManager::onLevelFail.Unsubscribe(this, &PathDrawing::DoNecessaryWork);
  EventManager::onPathCompleted.Unsubscribe(this, &PathDrawing::CompleteTheShape);
}

void PathDrawing::set_isDrawingComplete(bool value) {
  _isPathCompleted = value;
  // Writing false clears the flag alone; the tube keeps its clip.
  if (value) CompleteThePath();
}

void PathDrawing::CompleteThePath() {
  SetClip(0, 1);
}

void PathDrawing::CompleteTheShape(bool isShapeCompleted) {
  if (isShapeCompleted) SetMaterial(filledMaterial);
}

void PathDrawing::DoNecessaryWork() {
  SetMaterial(failMaterial);
  // Each fail schedules its own reset; a second fail inside the recovery time resets twice.
  Invoke("SetDataToNormal", recoveryTime);
}

void PathDrawing::SetDataToNormal() {
  _isPathCompleted = false;
  // Equal ends leave no stretch of tube to show.
  SetClip(0, 0);
  SetMaterial(basicMaterial);
}

void PathDrawing::SetClip(double from, double to) {
  if (engine::TubeGenerator* tube = _tubePath.get()) {
    tube->SetClipFrom(from);
    tube->SetClipTo(to);
  }
}

void PathDrawing::SetMaterial(const std::shared_ptr<engine::Material>& material) {
  if (engine::MeshRenderer* renderer = meshRenderer.get()) renderer->material = material;
}

}  // namespace Tavro::Pathlet
