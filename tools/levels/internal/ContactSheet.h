#pragma once

#include <string>
#include <vector>

#include "levels/internal/LevelDrawing.h"

namespace content {

// A picture of many drawings at once, for authors to see the whole game at a glance: one cell a
// drawing, in the safe area's frame, on the game's dark background.
class ContactSheet {
 public:
  struct Cell {
    int number = 0;
    const LevelDrawing* drawing = nullptr;  // none: the cell shows `note` instead
    bool hard = false;
    std::string note;  // "missing", "does not load"
  };

  static constexpr int Columns = 10;

  static std::string Svg(const std::vector<Cell>& cells);
};

}  // namespace content
