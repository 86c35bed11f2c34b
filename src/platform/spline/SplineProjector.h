#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

class Transform;

// Reports, whenever asked, where on its spline the target is nearest. Nothing is cached: the
// answer always reflects the target's and the spline's placement at the moment of the call.
class SplineProjector : public Component {
 public:
  Ref<SplineComputer> spline;
  Ref<Transform> projectTarget;

  void SetSpline(SplineComputer* s) { spline = s; }
  SplineComputer* GetSpline() const { return spline.get(); }

  double GetPercent() const;  // 0 without a spline or a target
  Vec3 GetPosition() const;   // world point at GetPercent(); origin without a spline
};

}  // namespace engine
