// Launching the app on a data directory: first runs, later runs, relaunches, pausing.
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

TEST(SimApp, FirstLaunchWritesTheDefaultsAndARelaunchKeepsWhatWasStored) {
  SimRun run = RunSim("launch\nframes 2\nset-pref currentLevel 7\nrelaunch\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;

  const auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["name"], "Start");
  EXPECT_EQ(scenes[0]["index"], 0);
  // A relaunch is a new process: its frames and game time count from 0 again.
  EXPECT_EQ(scenes[1]["f"], 0);

  int defaultsWritten = 0;
  for (const auto& r : run.Of("pref")) defaultsWritten += r["key"] == "IsDefaultValuesInitialized";
  EXPECT_EQ(defaultsWritten, 1) << "only the first launch is a fresh install";

  const auto state = run.States().at(0);
  EXPECT_EQ(state["scene"], "Start");
  EXPECT_EQ(state["prefs"]["currentLevel"], 7);
  EXPECT_EQ(state["prefs"]["IsDefaultValuesInitialized"], 1);
  EXPECT_EQ(state["level"], nullptr);
}

// The start scene shows the loading menu at once. A first launch loads the gameplay scene 1.0 s
// in, where the HUD closes the loading menu 0.3 s later and opens the tutorial over the drawing;
// a later launch loads it at 2.5 s and shows the HUD at once. Every level load shows the bottom
// banner.
TEST(SimApp, TheLoadingMenuHandsOverToTheGameplaySceneAfterTheLaunchDelay) {
  SimRun run = RunSim("launch\nframes 90\ndump\nrelaunch\nframes 160\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 4u) << run.trace;
  EXPECT_EQ(scenes[1]["name"], "Gameplay");
  EXPECT_EQ(scenes[1]["index"], 1);
  EXPECT_DOUBLE_EQ(scenes[1]["t"].get<double>(), 1.033);  // the frame after the 1.0 s call
  EXPECT_DOUBLE_EQ(scenes[3]["t"].get<double>(), 2.533);

  std::vector<std::string> shown;
  for (const auto& r : run.Of("active"))
    shown.push_back(r["object"].get<std::string>() + (r["active"].get<bool>() ? "+" : "-") + "@" +
                    std::to_string(r["f"].get<int>()));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Loading+@0", "banner+@61", "Level+@61", "Loading-@79", "tutorialParent+@79",
                       "Level-@79", "banner-@90", "tutorialParent-@90", "Loading+@0",
                       "Loading-@151", "banner+@151", "hud+@151", "topBar+@151", "Level+@151"}));
  EXPECT_EQ(run.Of("signal:onActivateTutorial").size(), 1u) << "the first launch only";
  const auto states = run.States();
  EXPECT_EQ(states.at(0)["active"].dump(), R"(["banner","tutorialParent"])")
      << "the tutorial holds the HUD back";
  EXPECT_EQ(states.at(1)["active"].dump(), R"(["banner","hud","topBar"])");
}

// Every analytics event of a run is traced and kept in the outbox of the data folder until a
// collector takes it (the settings name none here).
TEST(SimApp, AnalyticsEventsAreTracedAndKeptInTheOutbox) {
  test_support::TempDir dir("pathlet-sim-outbox");
  SimRun run = RunSim("launch\nframes 5\nquit\n", {"--data-dir", dir.path().string()});
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto traced = run.Of("analytics");
  ASSERT_FALSE(traced.empty()) << run.trace;
  EXPECT_EQ(traced[0]["event"], "user-property");

  engine::AnalyticsOutbox outbox(dir.path());
  const engine::OutboxBatch kept = outbox.Peek(100);
  ASSERT_EQ(kept.events.size(), traced.size());
  EXPECT_EQ(kept.events[0]->service, "app");
  EXPECT_EQ(kept.events[0]->name, "user-property");
  EXPECT_EQ(nlohmann::json::parse(kept.events[0]->body)["value"], "Google");
}

TEST(SimApp, ASecondRunOnTheSameDataDirectoryIsNotAFreshInstall) {
  test_support::TempDir dir("pathlet-sim-test");
  const std::string data = dir.path().string();
  SimRun first =
      RunSim("launch\nframes 1\nset-pref CurrentLevelNumber 12\nframes 1\n", {"--data-dir", data});
  ASSERT_EQ(first.status, 0) << first.errors;
  ASSERT_FALSE(first.Of("pref").empty());

  SimRun second = RunSim("launch\nframes 1\ndump\n", {"--data-dir", data});
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_TRUE(second.Of("pref").empty()) << second.trace;
  EXPECT_EQ(second.States().at(0)["prefs"]["CurrentLevelNumber"], 12);
}

TEST(SimApp, StoredValuesCanBeSetWhileTheAppIsClosed) {
  SimRun run = RunSim("launch\nquit\nset-pref currentLevel 40\ndump\nlaunch\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto states = run.States();
  EXPECT_EQ(states.at(0)["scene"], nullptr);
  EXPECT_EQ(states.at(0)["prefs"]["currentLevel"], 40);
  EXPECT_EQ(states.at(1)["prefs"]["currentLevel"], 40);
}

struct Refusal {
  const char* script;
  const char* text;  // the error record's text
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.script;
}

class SimAppRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(SimAppRefuses, WithAnErrorRecordAndRunsNothingAfter) {
  SimRun run = RunSim(std::string(GetParam().script) + "\ndump\n");
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.records.empty());
  EXPECT_EQ(run.records.back()["k"], "error");
  EXPECT_EQ(run.records.back()["text"], GetParam().text);
  EXPECT_TRUE(run.States().empty());
  EXPECT_NE(run.errors.find(GetParam().text), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Sim, SimAppRefuses,
    testing::Values(Refusal{"stroke 0 from", "line 1: stroke: no level is loaded"},
                    Refusal{"trace-solution", "line 1: trace-solution: no level is loaded"},
                    Refusal{"pressw 0 0",
                            "line 1: pressw: no camera to place world points on the screen "
                            "(load a level first)"},
                    Refusal{"level-file /no/such/level.json",
                            "line 1: level-file: '/no/such/level.json' does not exist"},
                    // A directory opens as a stream that reads nothing: it is no level text.
                    Refusal{"level-file /", "line 1: level-file: '/' is a directory"},
                    Refusal{"launch\nlaunch", "line 2: launch: the app is already running"},
                    Refusal{"launch\nquit\nframes 1",
                            "line 3: frames: the app is not running (it has quit; "
                            "launch it again)"},
                    Refusal{"quit\nbackground",
                            "line 2: background: the app is not running (it has quit; "
                            "launch it again)"}),
    [](const auto& row) { return test_support::CaseName(row.param.script, row.index); });

TEST(SimApp, RefusesASegmentTheLevelDoesNotHave) {
  SimRun run = RunSim("level-file " + Fixture("triangle") + "\nstroke 3 from\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.records.back()["text"],
            "line 2: stroke: segment 3 does not exist: the level has 3 segments, numbered from 0");
}

TEST(SimApp, ALevelFileTheLoaderRefusesEndsTheRun) {
  test_support::TempDir dir("pathlet-sim-test");
  const std::string bad = (dir.path() / "bad.json").string();
  { std::ofstream(bad) << "{\"junctions\": [[0, 0]], \"segments\": [], \"solution\": 5}"; }
  SimRun run = RunSim("level-file " + bad + "\n");
  EXPECT_EQ(run.status, 1);
  // The loader's own line first, then the command's failure.
  ASSERT_GE(run.records.size(), 2u);
  const auto& log = run.records[run.records.size() - 2];
  EXPECT_EQ(log["k"], "log");
  EXPECT_EQ(log["level"], "error");
  EXPECT_EQ(run.records.back()["k"], "error");
}

}  // namespace
}  // namespace sim_test
