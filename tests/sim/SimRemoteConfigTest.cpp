// The remote configuration in the simulator: each answer through the real HTTP client, delivered
// on the game clock, into the root object's tuning values.
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

// A data directory whose settings turn the log on, so the service's status lines are traced.
struct LoggingData {
  // Members are built before the constructor's body runs, so the directory exists by the time the
  // file is written. The unnamed stream closes at the end of its statement, which puts the
  // settings on disk before a run reads them.
  LoggingData() { std::ofstream(dir.path() / "settings.json") << R"({"showLogs": true})"; }
  std::vector<std::string> Args() const { return {"--data-dir", dir.path().string()}; }
  test_support::TempDir dir{"pathlet-sim-remote"};
};

// The whole text has to match, not a fragment, and a log record of any level counts.
bool Logged(const SimRun& run, const std::string& text) {
  for (const auto& r : run.Of("log"))
    if (r["text"] == text) return true;
  return false;
}

TEST(SimRemoteConfig, ADocumentReachesTheTuningValuesWhenItIsDue) {
  test_support::TempDir files("pathlet-sim-remote-file");
  const auto document = files.path() / "remote.json";
  // Two of the values test conversion: rateUsLevel is the string "7" and must arrive as the number
  // 7, and hardLevelsSequenceData is a string that itself holds a JSON object. The literals are
  // raw, so the backslashes before the inner quotes reach the file.
  std::ofstream(document) << R"({"adTimer": 45, "rateUsLevel": "7", "isToShowHardLevel": true,)"
                             R"( "hardLevelsSequenceData": "{\"hardLevelsSequenceData\":[3,8]}"})";
  LoggingData data;
  // The dumps fall about a third and two thirds of a second after the launch at 60 frames a
  // second. The answer has to come due between them, so a change to its delay can break either
  // half of the test.
  const std::string script =
      "remote-config " + document.string() + "\nlaunch\nframes 20\ndump\nframes 20\ndump\n";
  SimRun run = RunSim(script, data.Args());
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto states = run.States();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["tuning"]["adTimer"], 30) << "not due yet: the starting values";
  const auto& tuning = states[1]["tuning"];
  EXPECT_EQ(tuning["adTimer"], 45);
  EXPECT_EQ(tuning["rateUsLevel"], 7);
  EXPECT_EQ(tuning["isToShowHardLevel"], true);
  EXPECT_EQ(tuning["hardLevels"], nlohmann::json::array({3, 8}));
  EXPECT_TRUE(Logged(run, "Fetch completed successfully!"));
  EXPECT_TRUE(Logged(run, "Data Fetched Successfully"));

  // The same script gives the same trace, byte for byte.
  LoggingData again;
  EXPECT_EQ(RunSim(script, again.Args()).trace, run.trace);
}

struct AnswerCase {
  const char* name;
  const char* answer;
  const char* logged;  // none: nothing is said
};

using test_support::PrintTo;  // the cases print by name

class SimRemoteAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SimRemoteAnswer, TheStartingValuesStay) {
  LoggingData data;
  // 60 frames is longer than the 40 in which the document above arrives, so a value still at 30
  // means the answer changed nothing, not that it was still on its way.
  SimRun run =
      RunSim(std::string("remote-config ") + GetParam().answer + "\nlaunch\nframes 60\ndump\n",
             data.Args());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.States().at(0)["tuning"]["adTimer"], 30);
  EXPECT_FALSE(Logged(run, "Data Fetched Successfully"));
  // For the pending answer only the two checks above apply.
  if (GetParam().logged) {
    EXPECT_TRUE(Logged(run, GetParam().logged)) << run.trace;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SimRemoteAnswer,
    ::testing::Values(AnswerCase{"Offline", "offline", "Fetch failed for unknown reason"},
                      AnswerCase{"Error", "error", "Fetch failed for unknown reason"},
                      AnswerCase{"Throttled", "throttled",
                                 "Fetch throttled until 12/25/2026 01:00:00"},
                      AnswerCase{"Pending", "pending", nullptr}),
    test_support::ByName());

// The line parses, so the run begins and the failure appears as an error record in the trace. A
// line refused by the parser would leave the trace empty.
TEST(SimRemoteConfig, AFileThatCannotBeReadIsARunTimeError) {
  SimRun run = RunSim("remote-config /nonexistent/remote.json\n");
  EXPECT_NE(run.status, 0);
  ASSERT_EQ(run.Of("error").size(), 1u);
  EXPECT_NE(run.Of("error")[0]["text"].get<std::string>().find("does not exist"),
            std::string::npos);
}

}  // namespace
}  // namespace sim_test
