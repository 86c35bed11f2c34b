#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/Difficulty.h"
#include "levels/LevelDrawing.h"
#include "levels/Problem.h"

namespace content {

// What checking one level file found.
struct LevelReport {
  std::filesystem::path path;
  std::string file;                            // "Levels/12.json"
  std::optional<int> number;                   // 12 for "12.json"; none for other names
  std::optional<LevelDrawing> drawing;         // when the game loads it
  std::optional<Difficulty::Figures> figures;  // likewise
  std::vector<Problem> problems;
};

}  // namespace content
