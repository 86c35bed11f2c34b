#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "levels/internal/Problem.h"

namespace content {

// Plays a level file in the simulator: the loader reads it into the sandbox, and a finger
// traces the hint's solution at a steady speed along each spline.
class LevelPlaythrough {
 public:
  struct Result {
    bool loaded = false;
    std::vector<Problem> problems;  // "loads" when refused, else "traced win"
  };

  static Result Play(const std::filesystem::path& levelFile, const std::string& file);
};

}  // namespace content
