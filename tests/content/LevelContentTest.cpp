// The game's own drawings: every file in resources/Levels keeps the design rules, and the whole
// set meets the difficulty goals. The drawings are authored a few at a time, so the checks over
// the whole set wait until all of them exist.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/Variables.h"
#include "levels/Difficulty.h"
#include "levels/LevelCheck.h"

namespace {

namespace fs = std::filesystem;
using content::LevelCheck;
using content::LevelReport;
using content::Problem;

fs::path LevelsFolder() {
  return fs::path(PATHLET_RESOURCE_DIR) / "Levels";
}
fs::path HardLevelsFile() {
  return fs::path(PATHLET_RESOURCE_DIR) / "HardLevels.json";
}

std::string Lines(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += p.Line() + "\n";
  return out;
}

// Checked once for the suite: every drawing is loaded and played.
const std::vector<LevelReport>& Reports() {
  static const std::vector<LevelReport> reports = [] {
    std::vector<LevelReport> out;
    for (const fs::path& file : LevelCheck::LevelFiles(LevelsFolder()))
      out.push_back(LevelCheck::CheckFile(file));
    return out;
  }();
  return reports;
}

bool AllDrawingsExist() {
  int numbered = 0;
  for (const LevelReport& r : Reports())
    if (r.number && *r.number >= 1 && *r.number <= Variables::TotalLevels) ++numbered;
  return numbered == Variables::TotalLevels;
}

TEST(LevelContent, EveryDrawingKeepsTheDesignRules) {
  if (Reports().empty()) GTEST_SKIP() << "no drawings in " << LevelsFolder().string() << " yet";
  for (const LevelReport& r : Reports()) EXPECT_TRUE(r.problems.empty()) << Lines(r.problems);
}

TEST(LevelContent, TheSetIsCompleteDistinctAndTheHardListHolds) {
  if (!AllDrawingsExist())
    GTEST_SKIP() << "waiting for all " << Variables::TotalLevels << " drawings";
  const std::vector<Problem> files =
      LevelCheck::CheckFileSet(LevelsFolder(), Variables::TotalLevels);
  EXPECT_TRUE(files.empty()) << Lines(files);
  // Two authors draw at once, so a clash between their halves waits for the whole set here;
  // `pathlet-levels check` reports it at once.
  const std::vector<Problem> distinct = LevelCheck::CheckDistinct(Reports());
  EXPECT_TRUE(distinct.empty()) << Lines(distinct);
  const std::vector<Problem> hard =
      LevelCheck::CheckHardLevels(HardLevelsFile(), Reports(), Variables::TotalLevels);
  EXPECT_TRUE(hard.empty()) << Lines(hard);
}

TEST(LevelContent, DifficultyRisesWithTheDrawingNumber) {
  if (!AllDrawingsExist())
    GTEST_SKIP() << "waiting for all " << Variables::TotalLevels << " drawings";
  std::vector<double> numbers, values;
  for (const LevelReport& r : Reports()) {
    ASSERT_TRUE(r.figures) << r.file << " could not be measured";
    numbers.push_back(*r.number);
    values.push_back(r.figures->value);
  }
  EXPECT_GE(content::Difficulty::RankCorrelation(numbers, values), 0.7);
}

}  // namespace
