// The level counters at the top of their 32-bit range, on every path that advances them.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "support/CaseName.h"

namespace sim_test {
namespace {

struct AdvanceCase {
  const char* name;
  const char* play;  // what the player does on the level
};
using test_support::PrintTo;  // the cases print by name

class SimCounters : public testing::TestWithParam<AdvanceCase> {};

// A returning player (no first-run defaults, no tutorial) at the largest shown number: the
// drawing index moves on, the shown number stays where it is.
TEST_P(SimCounters, TheLargestLevelNumberStays) {
  const std::string script =
      "set-pref IsDefaultValuesInitialized 1\nset-pref IsAlreadyLaunched 1\n"
      "set-pref currentLevel 0\nset-pref CurrentLevelNumber 2147483647\n"
      "launch\nwait 3\n" +
      std::string(GetParam().play) + "dump\n";
  const SimRun run = RunSim(script);
  ASSERT_EQ(run.status, 0) << run.errors << run.trace;
  const auto states = run.States();
  ASSERT_EQ(states.size(), 1u);
  const auto& prefs = states[0]["prefs"];
  EXPECT_EQ(prefs["CurrentLevelNumber"], 2147483647);
  EXPECT_EQ(prefs["currentLevel"], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SimCounters,
    testing::Values(AdvanceCase{"Win", "trace-solution\nwait 2\n"},
                    AdvanceCase{"WinAndNext", "trace-solution\nwait 2\nclick nextBtn\nwait 1\n"},
                    AdvanceCase{"PaidSkip", "click skipBtn\nwait 0.5\nad watch\nwait 1\n"}),
    test_support::ByName());

}  // namespace
}  // namespace sim_test
