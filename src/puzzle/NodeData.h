#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/spline/SplineComputer.h"
#include "puzzle/ClipType.h"

namespace Tavro::Pathlet {

class PathDrawing;

// A node record at an enterable segment end; its object's world position is the node point.
// Set by the level template and never changed at run time. Both records of a two-way segment
// name the same spline and the same display, so a fill from either end fills the one display.
class NodeData : public engine::Component {
 public:
  engine::Ref<engine::SplineComputer> splineComputer;
  engine::Ref<PathDrawing> pathDrawer;
  ClipType clipType = ClipType::ClipFrom;
  // The node at the segment's far end. The chord from here to it is the segment's direction as
  // the tracer sees it, not the spline's tangent.
  engine::Ref<engine::Transform> connectedNode;
};

}  // namespace Tavro::Pathlet
