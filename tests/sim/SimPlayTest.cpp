// Playing fixture drawings through scripts: what the trace shows of wins, fails and strokes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimHarness.h"

namespace sim_test {
namespace {

using Strings = std::vector<std::string>;

std::string LevelLine(std::string_view fixture) {
  return "level-file " + Fixture(fixture) + "\n";
}

TEST(SimPlay, TraceSolutionWinsTheTriangle) {
  SimRun run = RunSim(LevelLine("triangle") + "trace-solution\nwait 1\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;

  EXPECT_EQ(run.Signals(),
            (Strings{"onInputHeldDown(true)", "onLineComplete", "onPathCompleted(false)",
                     "onLineComplete", "onPathCompleted(false)", "onLineComplete",
                     "onPathCompleted(true)", "onInputHeldDown(false)"}));
  ASSERT_EQ(run.States().size(), 1u);
  const auto state = run.States().at(0);
  EXPECT_EQ(FilledFlags(state), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Materials(state), (Strings{"filled", "filled", "filled"}));
  EXPECT_EQ(Segment(state, 1)["clip"], nlohmann::ordered_json::parse("[0.0, 1.0]"));
  EXPECT_EQ(state["tracer"]["blocked"], true);
  EXPECT_EQ(state["tracer"]["dragging"], false);
}

TEST(SimPlay, LiftBeforeTheEndFailsOnceAndResetsAfterThreeTenths) {
  // 0.3 s at 60 fps is 18 frames: the fail look holds through frame 17 and is gone on 18.
  SimRun run = RunSim(LevelLine("triangle") +
                      "stroke 0 from\nstroke 1 from\nrelease\nframes 1\ndump\n"
                      "frames 17\ndump\nframes 1\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;

  ASSERT_EQ(run.Of("signal:onLevelFail").size(), 1u);
  EXPECT_EQ(run.Of("signal:onCheckPathProgress").size(), 1u);
  const auto fail = run.Of("signal:onLevelFail")[0];
  const auto states = run.States();
  ASSERT_EQ(states.size(), 3u);

  EXPECT_EQ(states[0]["f"], fail["f"]);
  EXPECT_EQ(Materials(states[0]), (Strings{"fail", "fail", "fail"}));
  EXPECT_EQ(FilledFlags(states[0]), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(states[0]["tracer"]["blocked"], true);

  EXPECT_EQ(Materials(states[1]), (Strings{"fail", "fail", "fail"}));
  // The tracer's own block ends after 0.1 s, before the drawing empties.
  EXPECT_EQ(states[1]["tracer"]["blocked"], false);

  EXPECT_EQ(states[2]["f"].get<int>() - fail["f"].get<int>(), 18);
  EXPECT_EQ(Materials(states[2]), (Strings{"basic", "basic", "basic"}));
  EXPECT_EQ(FilledFlags(states[2]), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Segment(states[2], 0)["clip"], nlohmann::ordered_json::parse("[0.0, 0.0]"));
}

TEST(SimPlay, DeadEndFailsWhileTheFingerIsStillDown) {
  // Segment 1 runs from the hub to a loose end: arriving there leaves nowhere to go.
  SimRun run = RunSim(LevelLine("loose_end") + "stroke 1 from\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;

  EXPECT_EQ(run.Signals(), (Strings{"onInputHeldDown(true)", "onLineComplete",
                                    "onPathCompleted(false)", "onLevelFail"}));
  const auto state = run.States().at(0);
  EXPECT_EQ(Materials(state), (Strings{"fail", "fail", "fail"}));
  // The finger is still down, but the stroke is over.
  EXPECT_EQ(state["tracer"]["dragging"], false);
}

TEST(SimPlay, PressOnEmptySpaceStartsAtTheNearestJunction) {
  // (1, -3) is nearest the triangle's junction (3, -2); of its two segments the bottom one
  // points best at the press, and fills at once to the press's projection, a third of the way.
  SimRun run = RunSim(LevelLine("triangle") + "pressw 1 -3\nframes 1\ndump\nrelease\nframes 1\n");
  ASSERT_EQ(run.status, 0) << run.errors;

  const auto state = run.States().at(0);
  EXPECT_EQ(state["tracer"]["dragging"], true);
  EXPECT_EQ(Segment(state, 1)["clip"], nlohmann::ordered_json::parse("[0.0, 0.3333]"));
  EXPECT_EQ(Segment(state, 0)["clip"], nlohmann::ordered_json::parse("[0.0, 0.0]"));
  // Its release is judged like any lift.
  EXPECT_EQ(run.Of("signal:onLevelFail").size(), 1u);
}

TEST(SimPlay, StrokeNumbersSegmentsInFileOrderAndStartsAtTheNamedEnd) {
  // Segment 2 runs from junction 2 to junction 0; "to" traces it from junction 0 backwards.
  SimRun run = RunSim(LevelLine("triangle") + "stroke 2 to\ndump\nstroke 1 to 0.25\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;

  const auto states = run.States();
  EXPECT_EQ(FilledFlags(states.at(0)), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(states[0]["tracer"]["dragging"], true);
  // The pointer stayed down at junction 2, where segment 1 ends: the stroke carries on.
  EXPECT_EQ(FilledFlags(states.at(1)), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(run.Of("signal:onInputHeldDown").size(), 1u);
}

TEST(SimPlay, TheLevelObjectReportsBeingShownAndReplaced) {
  SimRun run = RunSim(LevelLine("triangle") + LevelLine("star") + "frames 1\n");
  ASSERT_EQ(run.status, 0) << run.errors;

  std::vector<bool> shown;
  for (const auto& r : run.Of("active")) {
    EXPECT_EQ(r["object"], "Level");
    shown.push_back(r["active"]);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace sim_test
