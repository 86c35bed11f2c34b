#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/spline/Spline.h"

namespace engine {

// A spline placed in the scene. Its points are in the object's local space, so moving, turning
// or shaking the object moves the curve; every world result goes through the transform.
// Lengths are in world units, taking the object's scale as uniform (lossyScale().x): a
// stretched drawing would not be a Catmull-Rom curve through its own points any more.
class SplineComputer : public Component {
 public:
  void SetPoints(std::vector<Vec3> localPoints);
  const Spline& spline() const { return spline_; }

  std::vector<Vec3> GetPoints(bool world = true) const;          // the control points
  Vec3 EvaluatePosition(double fraction) const;                  // world
  Vec3 EvaluateDirection(double fraction) const;                 // world, unit length
  double CalculateLength(double from = 0, double to = 1) const;  // world units
  double Project(Vec3 worldPoint) const;                         // fraction

  // Bumps whenever the points change, so tubes and renderers rebuild only then.
  std::uint64_t version() const { return version_; }

 private:
  Spline spline_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
