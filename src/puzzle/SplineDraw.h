#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/spline/SplineRenderer.h"

namespace Tavro::Pathlet {

// Holds the renderer of a prototype spline; no behaviour of its own.
class SplineDraw : public engine::Component {
 public:
  engine::Ref<engine::SplineRenderer> drawingSpline;
};

}  // namespace Tavro::Pathlet
