/*
 * Passes queries to the local-space spline and carries results through the object's current
 * transform, so moving the object needs neither new points nor a new version.
 */
#include "platform/spline/SplineComputer.h"

#include <cmath>
#include <utility>

#include "platform/core/MainThread.h"
#include "platform/core/Transform.h"

namespace engine {

void SplineComputer::SetPoints(std::vector<Vec3> localPoints) {
  MainThread::Check("SplineComputer::SetPoints");
  spline_.SetPoints(std::move(localPoints));
  ++version_;
}

std::vector<Vec3> SplineComputer::GetPoints(bool world) const {
  std::vector<Vec3> out = spline_.points();
  if (world)
    for (Vec3& p : out) p = transform().TransformPoint(p);
  return out;
}

Vec3 SplineComputer::EvaluatePosition(double fraction) const {
  return transform().TransformPoint(spline_.Evaluate(fraction));
}

Vec3 SplineComputer::EvaluateDirection(double fraction) const {
  Vec3 local = spline_.Tangent(fraction);
  // Subtracting the mapped origin cancels the object's position and leaves its turn and scale.
  Vec3 d = transform().TransformPoint(local) - transform().TransformPoint({0, 0, 0});
  float len = d.Length();
  // A zero-length spline has a zero tangent, which must not be divided by its length.
  return len > 0 ? d * (1.f / len) : Vec3{};
}

double SplineComputer::CalculateLength(double from, double to) const {
  // A negative scale still gives a positive length: 3 local units at x scale -2 measure 6.
  return spline_.Length(from, to) * std::abs(static_cast<double>(transform().lossyScale().x));
}

double SplineComputer::Project(Vec3 worldPoint) const {
  // A similarity map keeps the nearest point nearest, so projecting in local space is exact.
  return spline_.Project(transform().InverseTransformPoint(worldPoint));
}

}  // namespace engine
