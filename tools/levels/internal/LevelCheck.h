#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/internal/LevelReport.h"
#include "levels/internal/Problem.h"

namespace content {

// The checks of the game's level drawings, one file at a time and over the whole folder.
class LevelCheck {
 public:
  // "Levels/12.json": the folder and the file name, as problems name a drawing.
  static std::string DisplayName(const std::filesystem::path& path);
  // 12 for "12.json"; none for any other name.
  static std::optional<int> NumberOf(const std::filesystem::path& path);

  // Loads and plays the file, then checks the design rules and measures its difficulty.
  static LevelReport CheckFile(const std::filesystem::path& path);
  // Every .json file of the folder, by drawing number and then by name.
  static std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder);

  // The folder holds exactly 1.json .. levelCount.json and nothing else.
  static std::vector<Problem> CheckFileSet(const std::filesystem::path& folder, int levelCount);
  // No two drawings alike (the same segments after moving the drawing), no two titles alike.
  static std::vector<Problem> CheckDistinct(const std::vector<LevelReport>& reports);
  // The hard list read and checked against the drawings' difficulty.
  static std::vector<Problem> CheckHardLevels(const std::filesystem::path& hardFile,
                                              const std::vector<LevelReport>& reports,
                                              int levelCount);
};

}  // namespace content
