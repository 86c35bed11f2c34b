#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/internal/Difficulty.h"
#include "levels/internal/LevelDrawing.h"
#include "levels/internal/Problem.h"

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
