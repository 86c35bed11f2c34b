#include "frontends/web/internal/SolutionStroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "puzzle/PuzzleHarness.h"
#include "scenes/LevelView.h"

// The page's test hook traces the drawing along this stroke; played as a finger in the runtime
// it must win the level, as the simulator's trace-solution does.

namespace {

// A fixture by name, or a drawing of the game's by number.
std::string LevelText(const std::string& name) {
  if (name.find_first_not_of("0123456789") != std::string::npos)
    return puzzle_test::FixtureText(name);
  std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                   "resources" / "Levels" / (name + ".json"));
  EXPECT_TRUE(in) << "no drawing " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SolutionStrokeOf : public ::testing::TestWithParam<const char*> {};

TEST_P(SolutionStrokeOf, WinsTheLevelTracedPointByPoint) {
  engine::LogCapture log;
  puzzle_test::Level level("triangle");
  ASSERT_TRUE(level.sandbox.LoadLevelText(LevelText(GetParam()), "level.json"));
  puzzle_test::SignalLog signals;
  level.Frame();
  constexpr float Spacing = 8;
  const std::vector<engine::Vec2> stroke = web::SolutionStroke(
      scenes::LevelView{level.sandbox.levelRoot(), {}}, level.sandbox.camera(), Spacing);
  ASSERT_GT(stroke.size(), 2u);
  for (std::size_t i = 1; i < stroke.size(); ++i) {
    const engine::Vec2 d = stroke[i] - stroke[i - 1];
    EXPECT_LE(std::hypot(d.x, d.y), Spacing * 1.5f) << "gap before point " << i;
  }

  level.input.Press(stroke.front());
  level.Frame();
  for (std::size_t i = 1; i < stroke.size(); ++i) {
    level.input.Move(stroke[i]);
    level.Frame();
  }
  level.Release();
  level.Frame();
  EXPECT_EQ(signals.Count("onPathCompleted(true)"), 1) << ::testing::PrintToString(signals.entries);
  EXPECT_EQ(signals.Count("onLevelFail"), 0);
}

// A closed loop, a star, one-way segments, and a drawing of the game's whose solution enters
// segments at their far end.
INSTANTIATE_TEST_SUITE_P(Levels, SolutionStrokeOf,
                         ::testing::Values("triangle", "star", "one_way", "17"),
                         [](const ::testing::TestParamInfo<const char*>& level) {
                           // A drawing of the game's is a number, which reads as an index.
                           const std::string name = level.param;
                           return name.find_first_not_of("0123456789") == std::string::npos
                                      ? "drawing" + name
                                      : name;
                         });

TEST(SolutionStroke, IsNoneWithoutALevelOrACamera) {
  engine::LogCapture log;
  puzzle_test::Level level("triangle");
  level.Frame();
  const scenes::LevelView view{level.sandbox.levelRoot(), {}};
  EXPECT_TRUE(web::SolutionStroke(scenes::LevelView{}, level.sandbox.camera(), 8).empty());
  EXPECT_TRUE(web::SolutionStroke(view, nullptr, 8).empty());
  EXPECT_TRUE(web::SolutionStroke(view, level.sandbox.camera(), 0).empty());
}

}  // namespace
