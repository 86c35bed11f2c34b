#pragma once

#include <vector>

#include "platform/spline/Spline.h"
#include "scenes/LevelFile.h"

namespace content {

// A level file as the content checks see it: the records the game's reader accepted, so their
// invariants hold (indexes in range, every solution step entered at an enterable end), with the
// curve of each segment built as the loader builds it.
struct LevelDrawing : scenes::LevelFile {
  explicit LevelDrawing(scenes::LevelFile level);

  std::vector<engine::Spline> splines;  // one a segment, in file order

  // The junction a step starts at and the one it ends at.
  int StepStart(const Step& step) const;
  int StepEnd(const Step& step) const;
};

}  // namespace content
