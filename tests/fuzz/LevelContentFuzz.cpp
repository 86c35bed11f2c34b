// The content tool's checks of a drawing, on every level file the game's reader accepts. The
// traced win is left out: it starts a whole simulator for each input.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "levels/internal/Difficulty.h"
#include "levels/internal/LevelDrawing.h"
#include "levels/internal/LevelRules.h"
#include "levels/internal/Problem.h"
#include "scenes/LevelFile.h"

namespace fuzz {
namespace {

const std::string File = "Levels/fuzz.json";

void CheckProblems(const std::vector<content::Problem>& problems) {
  Require(std::all_of(problems.begin(), problems.end(),
                      [](const content::Problem& p) { return p.file == File && !p.rule.empty(); }),
          "every problem names the drawing's file and its rule");
}

// The figures as Difficulty defines them.
void CheckFigures(const content::Difficulty::Figures& figures,
                  const content::LevelDrawing& drawing) {
  Require(figures.segments == static_cast<int>(drawing.segments.size()),
          "the difficulty counts every segment");
  Require(
      figures.oddJunctions == static_cast<int>(content::LevelRules::OddJunctions(drawing).size()),
      "the difficulty counts the odd junctions");
  Require(figures.trapShare >= 0 && figures.trapShare <= 1, "the trap share is a share");
  const double value = figures.segments * (1 + 4 * figures.trapShare);
  Require(std::abs(figures.value - value) <= 1e-9 * std::max(1.0, value) ||
              (figures.segments == 0 && figures.value == 0),
          "the difficulty is segments * (1 + 4 * trapShare)");
}

}  // namespace

int FuzzLevelContent(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<scenes::LevelFile> level = scenes::ReadLevelFile(Text(data, size), File, error);
  if (!level) return 0;  // the level loader's target covers refusals
  const content::LevelDrawing drawing(std::move(*level));
  Require(drawing.splines.size() == drawing.segments.size(), "one spline a segment");
  CheckProblems(content::LevelRules::Check(drawing, File));
  CheckFigures(content::Difficulty::Measure(drawing), drawing);
  return 0;
}

}  // namespace fuzz
