#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spline/Spline.h"

namespace content {

// A level file as the content checks see it: read after the loader has accepted the text, so
// only the members the checks use are kept.
struct LevelDrawing {
  struct Point {
    double x = 0, y = 0;
  };
  struct Segment {
    int from = 0, to = 0;
    std::vector<Point> via;
    bool enterFromStart = true;  // a record at `from`
    bool enterFromEnd = true;    // a record at `to`
  };
  struct Step {
    int segment = 0;
    bool fromStart = true;  // entered at the segment's `from` end
  };

  std::string title;
  std::vector<Point> junctions;
  std::vector<Segment> segments;
  std::vector<Step> solution;
  // The curve of each segment, built as the loader builds it.
  std::vector<engine::Spline> splines;

  // None, with error set, when the text is not a level file of the expected shape.
  static std::optional<LevelDrawing> Parse(std::string_view text, std::string& error);

  // The junction a step starts at and the one it ends at.
  int StepStart(const Step& step) const;
  int StepEnd(const Step& step) const;
};

}  // namespace content
