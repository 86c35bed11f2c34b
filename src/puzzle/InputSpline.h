#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "puzzle/ConnectedPoints.h"
#include "puzzle/NearestPick.h"

namespace Tavro::Pathlet {

// A logged test bed for the tracer's capture and direction rules on a polyline: a press picks
// the nearest joint of pointLine, and while held a straight line runs from it to the neighbour
// whose direction best matches the direction to the finger. Every intermediate value goes to the
// log. Vectors are logged as (x, y, z) with two decimals; other numbers in their shortest
// round-trip form ("0.70710677", "90", "Infinity").
//
// A joint with no neighbours, or without a connectedPointsData entry, cannot be followed: the
// drawn line then stays a dot on the pressed joint.
class InputSpline : public engine::Component, public NearestPick {
 public:
  engine::Ref<engine::SplineComputer> splineComputer;  // its control points are logged once
  engine::Ref<engine::LineRenderer> pointLine;         // the joints, as positions
  engine::Ref<engine::LineRenderer> drawingLine;
  engine::Ref<engine::Transform> sphere;  // marker on the pressed joint
  float zDepth = 10;                      // camera distance for the screen-to-world conversion
  // One entry per joint of pointLine, in the same order.
  std::vector<engine::Ref<ConnectedPoints>> connectedPointsData;

  bool isToStartDraw() const { return _isToStartDraw; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Press();
  void Release();
  void DrawTowardsPointer();
  std::vector<engine::Vec3> Joints() const;

  bool _isToStartDraw = false;
};

}  // namespace Tavro::Pathlet
