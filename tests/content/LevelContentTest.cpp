// The game's own drawings: every file in resources/Levels keeps the design rules, and the whole
// set (all of them, none alike, the hard list) meets the difficulty goals.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/Variables.h"
#include "levels/internal/Difficulty.h"
#include "levels/internal/LevelCheck.h"
#include "scenes/AppConfig.h"

namespace {

namespace fs = std::filesystem;
using content::LevelCheck;
using content::LevelReport;
using content::Problem;

fs::path LevelsFolder() {
  return scenes::AppResourceDirectory() / "Levels";
}
fs::path HardLevelsFile() {
  return scenes::AppResourceDirectory() / "HardLevels.json";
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

TEST(LevelContent, EveryDrawingKeepsTheDesignRules) {
  // An empty folder would let the loop below pass without checking anything.
  ASSERT_FALSE(Reports().empty()) << "no drawings in " << LevelsFolder().string();
  for (const LevelReport& r : Reports()) EXPECT_TRUE(r.problems.empty()) << Lines(r.problems);
}

TEST(LevelContent, TheSetIsCompleteDistinctAndTheHardListHolds) {
  // The three checks use EXPECT, so one run reports the faults of all of them. The first looks at
  // the folder's files, while the other two work on the reports already made and do not play the
  // drawings again.
  const std::vector<Problem> files =
      LevelCheck::CheckFileSet(LevelsFolder(), Variables::TotalLevels);
  EXPECT_TRUE(files.empty()) << Lines(files);
  const std::vector<Problem> distinct = LevelCheck::CheckDistinct(Reports());
  EXPECT_TRUE(distinct.empty()) << Lines(distinct);
  const std::vector<Problem> hard =
      LevelCheck::CheckHardLevels(HardLevelsFile(), Reports(), Variables::TotalLevels);
  EXPECT_TRUE(hard.empty()) << Lines(hard);
}

TEST(LevelContent, DifficultyRisesWithTheDrawingNumber) {
  // Fatal, because a correlation over part of the set would say nothing about the whole.
  ASSERT_EQ(Reports().size(), static_cast<std::size_t>(Variables::TotalLevels));
  std::vector<double> numbers, values;
  for (const LevelReport& r : Reports()) {
    // The assertion must come before figures is dereferenced below.
    ASSERT_TRUE(r.figures) << r.file << " could not be measured";
    numbers.push_back(*r.number);
    values.push_back(r.figures->value);
  }
  // Only the order of the values counts, not their size. A perfect rise would give 1; the bound of
  // 0.7 leaves room for single drawings that are harder than their neighbours, as the hard list
  // demands.
  EXPECT_GE(content::Difficulty::RankCorrelation(numbers, values), 0.7);
}

}  // namespace
