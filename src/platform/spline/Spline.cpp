#include "platform/spline/Spline.h"

#include <utility>

namespace engine {

Spline::Spline() = default;
Spline::Spline(std::vector<Vec3> points) {
  SetPoints(std::move(points));
}
void Spline::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
}
Vec3 Spline::Evaluate(double) const {
  return points_.empty() ? Vec3{} : points_.front();
}
Vec3 Spline::Tangent(double) const {
  return {};
}
double Spline::Length(double, double) const {
  return 0;
}
double Spline::Project(Vec3) const {
  return 0;
}
double Spline::FractionAtDistance(double) const {
  return 0;
}
double Spline::PointFraction(size_t) const {
  return 0;
}

}  // namespace engine
