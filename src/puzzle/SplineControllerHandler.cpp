#include "puzzle/SplineControllerHandler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/EventManager.h"
#include "puzzle/PathDrawing.h"
#include "services/GameManager.h"

namespace Tavro::Pathlet {
namespace {

// Vectors this short have no direction; they score 0 against any other.
engine::Vec3 Normalized(engine::Vec3 v) {
  float length = v.Length();
  return length > 0.00001f ? v * (1.f / length) : engine::Vec3{};
}

void EmptyTube(const PathDrawing& drawing) {
  if (engine::TubeGenerator* tube = drawing.tubeGenerator()) tube->SetClipRange(0, 0);
}

}  // namespace

SplineControllerHandler::SplineControllerHandler() {
  RegisterMethod("ResetGame", [this] { ResetGame(); });
}

void SplineControllerHandler::OnEnable() {
  EventManager::onLevelFail.Subscribe(this, &SplineControllerHandler::HandleLevelFail);
  EventManager::onPathCompleted.Subscribe(this, &SplineControllerHandler::CheckPathCompletion);
  EventManager::onBlockUserInput.Subscribe(this, &SplineControllerHandler::BlockUserInput);
  EventManager::onInputHeldDown.Subscribe(this, &SplineControllerHandler::SetInputHeldDown);
  EventManager::onUiOpen.Subscribe(this, &SplineControllerHandler::UiOpened);
}

void SplineControllerHandler::OnDisable() {
  EventManager::onLevelFail.Unsubscribe(this, &SplineControllerHandler::HandleLevelFail);
  EventManager::onPathCompleted.Unsubscribe(this, &SplineControllerHandler::CheckPathCompletion);
  EventManager::onBlockUserInput.Unsubscribe(this, &SplineControllerHandler::BlockUserInput);
  EventManager::onInputHeldDown.Unsubscribe(this, &SplineControllerHandler::SetInputHeldDown);
  EventManager::onUiOpen.Unsubscribe(this, &SplineControllerHandler::UiOpened);
}

// Once in the component's life: showing the level again later keeps the capture state.
void SplineControllerHandler::Start() {
  _mainCamera = engine::Camera::main();
  if (!_mainCamera)
    engine::Log::Error("SplineControllerHandler: no main camera, strokes cannot be traced");
  _closestIndex = -1;
  _shortestDistance = SearchRange;
  currentFillingIndex = -1;
  nearbyIndexes = {};
  InitializeLevel();
}

void SplineControllerHandler::Update() {
  if (_isToBlockUserInput) return;

  if (engine::Input::GetMouseButtonDown(0) && _isInputHeldDown) {
    if (std::optional<engine::Vec3> finger = FingerWorldPoint()) {
      CalculateAllClosestPoints(*finger);
      MoveMarker(*finger);
      // Nothing captured (no record within range) begins no stroke.
      _isDragStart = !nearbyIndexes.empty();
    }
  } else if (engine::Input::GetMouseButtonUp(0) && _isDragStart) {
    EventManager::InvokeCheckPathProgress();
    MouseUp();
  }

  if (!_isDragStart) return;
  std::optional<engine::Vec3> finger = FingerWorldPoint();
  if (!finger) return;
  MoveMarker(*finger);
  int chosen = ChooseSegment(*finger);
  NodeData* node = Node(chosen);
  engine::SplineProjector* projector = splineProjector.get();
  if (!node || !projector) return;
  projector->spline = node->splineComputer;
  Draw(*finger, chosen, static_cast<float>(projector->GetPercent()));
}

std::optional<engine::Vec3> SplineControllerHandler::FingerWorldPoint() const {
  const engine::Camera* camera = _mainCamera.get();
  if (!camera) return std::nullopt;
  engine::Vec2 pointer = engine::Input::mousePosition();
  engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, cameraZDepth});
  world.z = 0;
  return world;
}

void SplineControllerHandler::MoveMarker(engine::Vec3 point) {
  if (engine::Transform* marker = sphere.get()) marker->SetPosition(point);
}

NodeData* SplineControllerHandler::Node(int index) const {
  if (index < 0 || index >= static_cast<int>(nodeDataArray.size())) return nullptr;
  return nodeDataArray[static_cast<size_t>(index)].get();
}

void SplineControllerHandler::CalculateAllClosestPoints(engine::Vec3 worldPos) {
  _closestIndex = -1;
  _shortestDistance = SearchRange;
  nearbyIndexes.clear();
  const int count = static_cast<int>(nodeDataArray.size());
  for (int i = 0; i < count; ++i) {
    const NodeData* node = Node(i);
    if (!node) continue;
    float d = engine::Vec3::Distance(worldPos, node->transform().position());
    // Strictly closer: of equally distant records the earliest wins.
    if (d < _shortestDistance) {
      _shortestDistance = d;
      _closestIndex = i;
    }
  }
  if (_closestIndex < 0) return;
  nearbyIndexes.push_back(_closestIndex);
  engine::Vec3 captured = Node(_closestIndex)->transform().position();
  for (int i = 0; i < count; ++i) {
    const NodeData* node = Node(i);
    if (i == _closestIndex || !node) continue;
    if (engine::Vec3::Distance(captured, node->transform().position()) < closeDistanceThreshold)
      nearbyIndexes.push_back(i);
  }
}

int SplineControllerHandler::ChooseSegment(engine::Vec3 finger) const {
  int best = -1;
  float bestScore = 0;
  for (int index : nearbyIndexes) {
    const NodeData* node = Node(index);
    if (!node) continue;
    engine::Vec3 from = node->transform().position();
    const engine::Transform* far = node->connectedNode.get();
    engine::Vec3 chord = Normalized((far ? far->position() : from) - from);
    float score = engine::Vec3::Dot(chord, Normalized(finger - from));
    // Strictly better: equal scores keep the earlier record of the group.
    if (best < 0 || score > bestScore) {
      best = index;
      bestScore = score;
    }
  }
  return best;
}

void SplineControllerHandler::Draw(engine::Vec3 /*parallelPoint*/, int index, float drawingAmount) {
  NodeData* node = Node(index);
  if (!node) return;
  PathDrawing* drawing = node->pathDrawer.get();
  engine::SplineComputer* spline = node->splineComputer.get();
  engine::TubeGenerator* tube = drawing ? drawing->tubeGenerator() : nullptr;
  if (!spline || !tube) {
    engine::Log::Error("SplineControllerHandler: node record " + std::to_string(index) +
                       " has no spline or no fill tube");
    return;
  }
  // Running along a filled segment is ignored, and keeps currentFillingIndex where it was.
  if (drawing->isDrawingComplete()) return;

  if (index != currentFillingIndex) {
    // A half fill is erased as soon as the finger turns into another unfilled segment.
    if (const NodeData* previous = Node(currentFillingIndex)) {
      const PathDrawing* previousDrawing = previous->pathDrawer.get();
      if (previousDrawing && !previousDrawing->isDrawingComplete()) EmptyTube(*previousDrawing);
    }
    currentFillingIndex = index;
  }

  // The share of the spline between its start and the finger, not the share filled. A spline
  // of length 0 gives NaN, which never snaps: its fill just follows the finger.
  float total = static_cast<float>(spline->CalculateLength(0, 1));
  float covered = static_cast<float>(spline->CalculateLength(0, drawingAmount));
  float ratio = total > 0 ? covered / total * 100.f : std::numeric_limits<float>::quiet_NaN();

  if (node->clipType == ClipType::ClipFrom) {
    if (ratio >= static_cast<float>(autoCompleteRange)) {
      SnapFull(index, *node, *drawing);
      return;
    }
    tube->SetClipFrom(0);
    tube->SetClipTo(drawingAmount);
  } else {
    // In 64 bits: 100 minus an extreme percentage must not overflow.
    std::int64_t limit = 100 - static_cast<std::int64_t>(autoCompleteRange);
    if (ratio <= static_cast<float>(limit)) {
      SnapFull(index, *node, *drawing);
      return;
    }
    tube->SetClipFrom(drawingAmount);
    tube->SetClipTo(1);
  }
}

void SplineControllerHandler::SnapFull(int index, NodeData& node, PathDrawing& drawing) {
  drawing.set_isDrawingComplete(true);
  const engine::Transform* far = node.connectedNode.get();
  if (!far) {
    engine::Log::Error("SplineControllerHandler: node record " + std::to_string(index) +
                       " has no connected node");
    return;
  }
  // The stroke is now at the far junction; its group includes the record leading back.
  CalculateAllClosestPoints(far->position());
  // LevelManager answers inside this call; a win or a dead end has blocked strokes on return.
  EventManager::InvokeLineComplete();
}

void SplineControllerHandler::HandleLevelFail() {
  _isDragStart = false;
  _isToBlockUserInput = true;
  Invoke("ResetGame", recoveryTime);
}

void SplineControllerHandler::CheckPathCompletion(bool isPathCompleted) {
  if (isPathCompleted) {
    // Won: blocked until the scene reloads.
    _isToBlockUserInput = true;
    _isDragStart = false;
  } else if (IsOnDeadEnd()) {
    EventManager::InvokeLevelFail();
  }
}

void SplineControllerHandler::BlockUserInput(bool isToBlockInput) {
  if (isToBlockInput) {
    _isToBlockUserInput = true;
    _isDragStart = false;
  } else {
    _isToBlockUserInput = false;
  }
}

void SplineControllerHandler::SetInputHeldDown(bool isHeldDown) {
  engine::Log::Info(std::string("Setting Input Held Down: ") + (isHeldDown ? "True" : "False"));
  _isInputHeldDown = isHeldDown;
}

void SplineControllerHandler::UiOpened(bool isOpened) {
  if (isOpened) MouseUp();
}

// One flag for every blocker: this also lifts a block a panel asked for meanwhile.
void SplineControllerHandler::ResetGame() {
  _isToBlockUserInput = false;
}

void SplineControllerHandler::MouseUp() {
  currentFillingIndex = -1;
  _closestIndex = -1;
  _shortestDistance = SearchRange;
  nearbyIndexes.clear();
  _isDragStart = false;
}

void SplineControllerHandler::InitializeLevel() {
  // Without a root object the tracer keeps its own percentage.
  if (const GameManager* root = GameManager::instance)
    autoCompleteRange = NarrowRange(root->autoCompleteRange);
}

int SplineControllerHandler::NarrowRange(std::int64_t range) {
  return static_cast<int>(std::clamp<std::int64_t>(range, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

bool SplineControllerHandler::IsOnDeadEnd() const {
  for (int index : nearbyIndexes) {
    const NodeData* node = Node(index);
    const PathDrawing* drawing = node ? node->pathDrawer.get() : nullptr;
    if (drawing && !drawing->isDrawingComplete()) return false;
  }
  return true;
}

}  // namespace Tavro::Pathlet
