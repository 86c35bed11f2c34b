#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/spline/SplineProjector.h"
#include "puzzle/NodeData.h"

namespace Tavro::Pathlet {

// The tracer: turns the finger's drag into segment fills. A press on the play area captures the
// junction nearest to the finger; while the finger is down the segment of that junction whose
// chord best matches the direction to the finger fills up to the finger's projection, snaps
// full at the auto-complete share and moves the stroke to its far junction. A stroke that
// arrives where every segment is filled fails at once; a lift is judged by LevelManager.
// One per level.
class SplineControllerHandler : public engine::Component {
 public:
  SplineControllerHandler();

  // Distance from the camera to the drawing plane z = 0 (a camera at z = -6 is entered as 6).
  float cameraZDepth = 6;
  // Records closer than this to the captured one form the same joint.
  float closeDistanceThreshold = 0.5f;
  // Every node record of the level: segment ends only.
  std::vector<engine::Ref<NodeData>> nodeDataArray;
  // Percent of a segment's length to cover before it snaps full; replaced on the first frame
  // by the root object's value when there is one.
  int autoCompleteRange = 90;
  engine::Ref<engine::Transform> sphere;                 // the stroke marker
  engine::Ref<engine::SplineProjector> splineProjector;  // its target is the marker
  float recoveryTime = 0.1f;  // seconds strokes stay blocked after a fail

  // The capture group: the captured record first, then the rest of its joint in array order.
  std::vector<int> nearbyIndexes;
  int currentFillingIndex = -1;

  const std::vector<engine::Ref<NodeData>>& NodeDataArray() const { return nodeDataArray; }
  void set_NodeDataArray(std::vector<engine::Ref<NodeData>> nodes) {
    nodeDataArray = std::move(nodes);
  }

  // Signal handlers.
  void HandleLevelFail();
  void CheckPathCompletion(bool isPathCompleted);
  void BlockUserInput(bool isToBlockInput);
  void SetInputHeldDown(bool isHeldDown);
  void UiOpened(bool isOpened);

  void ResetGame();
  void MouseUp();
  void InitializeLevel();
  bool IsOnDeadEnd() const;
  void CalculateAllClosestPoints(engine::Vec3 worldPos);
  void Draw(engine::Vec3 parallelPoint, int index, float drawingAmount);

  // The root object's percentage as the tracer holds it: 32 bits, saturated rather than
  // wrapped, so an absurd remote value still means "never" or "at once".
  static int NarrowRange(std::int64_t range);

  bool isDragStart() const { return _isDragStart; }
  bool isToBlockUserInput() const { return _isToBlockUserInput; }
  bool isInputHeldDown() const { return _isInputHeldDown; }
  int closestIndex() const { return _closestIndex; }
  float shortestDistance() const { return _shortestDistance; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  static constexpr float SearchRange = 5000;

  // The finger on the drawing plane; none without a main camera.
  std::optional<engine::Vec3> FingerWorldPoint() const;
  void MoveMarker(engine::Vec3 point);
  // The capture group's record best aligned with the finger; -1 for an empty group.
  int ChooseSegment(engine::Vec3 finger) const;
  void SnapFull(int index, NodeData& node, PathDrawing& drawing);
  NodeData* Node(int index) const;

  engine::Ref<engine::Camera> _mainCamera;
  int _closestIndex = -1;
  float _shortestDistance = SearchRange;
  bool _isDragStart = false;
  bool _isToBlockUserInput = false;
  bool _isInputHeldDown = false;
};

}  // namespace Tavro::Pathlet
