/*
 * Answers each query afresh by projecting the target's position onto the spline and, for a point,
 * evaluating the spline at the resulting fraction.
 */
#include "platform/spline/SplineProjector.h"

#include "platform/core/Transform.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

double SplineProjector::GetPercent() const {
  const SplineComputer* s = spline.get();
  const Transform* target = projectTarget.get();
  if (!s || !target) return 0;
  return s->Project(target->position());
}

Vec3 SplineProjector::GetPosition() const {
  const SplineComputer* s = spline.get();
  // With a spline but no target the fraction is 0, which gives the point at fraction 0.
  return s ? s->EvaluatePosition(GetPercent()) : Vec3{};
}

}  // namespace engine
