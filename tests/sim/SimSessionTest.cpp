// A new player's whole first session, played by examples/first-session.sim, and the relaunch
// that follows it: what the player sees and what is kept.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimHarness.h"

namespace sim_test {
namespace {

std::string ExampleScript(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                   "examples" / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The records of the first launch and of the relaunch, split where the start scene loads again.
struct Launches {
  std::vector<nlohmann::ordered_json> first, second;
};
Launches Split(const SimRun& run) {
  Launches out;
  int starts = 0;
  for (const auto& r : run.records) {
    if (r["k"] == "scene" && r["index"] == 0) ++starts;
    (starts <= 1 ? out.first : out.second).push_back(r);
  }
  return out;
}

int RecordCount(const std::vector<nlohmann::ordered_json>& records, const std::string& kind,
                const std::string& member, const nlohmann::ordered_json& value) {
  int n = 0;
  for (const auto& r : records)
    if (r["k"] == kind && r.contains(member) && r[member] == value) ++n;
  return n;
}

bool WasShown(const std::vector<nlohmann::ordered_json>& records, const std::string& object) {
  for (const auto& r : records)
    if (r["k"] == "active" && r["object"] == object && r["active"] == true) return true;
  return false;
}

class SimFirstSession : public testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new SimRun(RunSim(ExampleScript("first-session.sim"))); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static SimRun* run_;
};
SimRun* SimFirstSession::run_ = nullptr;

TEST_F(SimFirstSession, RunsToItsEndWithoutAnError) {
  ASSERT_EQ(run_->status, 0) << run_->errors;
  EXPECT_TRUE(run_->Of("error").empty());
  for (const auto& r : run_->Of("log")) EXPECT_NE(r["level"], "error") << r.dump();
}

// Five wins (levels 1, 2, 3, 5 and 6), the failed attempt, and two videos that paid: the
// hint and the skip.
TEST_F(SimFirstSession, PlaysLevelsOneToSix) {
  const Launches l = Split(*run_);
  int wins = 0;
  for (const auto& r : l.first)
    if (r["k"] == "signal" && r["name"] == "onPathCompleted" && r["payload"] == true) ++wins;
  EXPECT_EQ(wins, 5);
  EXPECT_EQ(RecordCount(l.first, "signal", "name", "onLevelFail"), 1);
  EXPECT_EQ(RecordCount(l.first, "signal", "name", "onDisplayHint"), 1);
  EXPECT_EQ(RecordCount(l.first, "signal", "name", "onSkipLevel"), 1);
  EXPECT_EQ(RecordCount(l.first, "ad", "op", "reward"), 2);
  EXPECT_TRUE(WasShown(l.first, "tutorialParent"));
  EXPECT_TRUE(WasShown(l.first, "levelFailMenu"));
}

// The prompt opens once, five stars are stored as a rating and reach the review service, and
// the thank-you panel follows.
TEST_F(SimFirstSession, RatesTheGameAfterLevelFive) {
  const Launches l = Split(*run_);
  EXPECT_TRUE(WasShown(l.first, "rateUsPanel"));
  EXPECT_TRUE(WasShown(l.first, "thanksPanel"));
  bool rated = false;
  for (const auto& r : l.first)
    if (r["k"] == "pref" && r["key"] == "HasRatedBefore" && r["value"] == 1) rated = true;
  EXPECT_TRUE(rated);
  EXPECT_GE(RecordCount(l.first, "review", "op", "launch"), 1);
}

// Back the next day: the 2.5 s loading, level 7 at once, no tutorial.
TEST_F(SimFirstSession, TheRelaunchResumesWhereThePlayerStopped) {
  const Launches l = Split(*run_);
  ASSERT_FALSE(l.second.empty());
  double gameplayAt = -1;
  for (const auto& r : l.second)
    if (r["k"] == "scene" && r["index"] == 1) gameplayAt = r["t"].get<double>();
  EXPECT_GE(gameplayAt, 2.5);
  EXPECT_LT(gameplayAt, 2.6);
  EXPECT_FALSE(WasShown(l.second, "tutorialParent"));
  const auto states = run_->States();
  ASSERT_FALSE(states.empty());
  const auto& state = states.back();
  EXPECT_EQ(state["prefs"]["CurrentLevelNumber"], 7);
  EXPECT_EQ(state["prefs"]["currentLevel"], 6);
  EXPECT_EQ(state["level"]["number"], 7);
  const auto& active = state["active"];
  EXPECT_NE(std::find(active.begin(), active.end(), "hud"), active.end());
  EXPECT_EQ(std::find(active.begin(), active.end(), "tutorialParent"), active.end());
}

}  // namespace
}  // namespace sim_test
