/*
 * Maps the local origin and the three unit points through the transform; subtracting the mapped
 * origin strips the translation and leaves the axes.
 */
#include "platform/spline/WorldFrame.h"

#include "platform/core/Transform.h"

namespace engine {

WorldFrame WorldFrame::Of(const Transform& transform) {
  WorldFrame f;
  f.origin = transform.TransformPoint({0, 0, 0});
  f.ex = transform.TransformPoint({1, 0, 0}) - f.origin;
  f.ey = transform.TransformPoint({0, 1, 0}) - f.origin;
  f.ez = transform.TransformPoint({0, 0, 1}) - f.origin;
  return f;
}

}  // namespace engine
