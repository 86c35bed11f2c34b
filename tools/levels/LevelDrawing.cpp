#include "levels/internal/LevelDrawing.h"

#include <utility>

namespace content {

LevelDrawing::LevelDrawing(scenes::LevelFile level) : scenes::LevelFile(std::move(level)) {
  splines.reserve(segments.size());
  for (const Segment& segment : segments) {
    std::vector<engine::Vec3> points;
    for (Point p : CurvePoints(segment))
      points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
    splines.emplace_back(std::move(points));
  }
}

// The direction flag picks the end: for a segment from 3 to 7 entered with fromStart false, the
// start is 7 and StepEnd gives 3.
int LevelDrawing::StepStart(const Step& step) const {
  const Segment& s = segments[static_cast<size_t>(step.segment)];
  return step.fromStart ? s.from : s.to;
}

int LevelDrawing::StepEnd(const Step& step) const {
  const Segment& s = segments[static_cast<size_t>(step.segment)];
  return step.fromStart ? s.to : s.from;
}

}  // namespace content
