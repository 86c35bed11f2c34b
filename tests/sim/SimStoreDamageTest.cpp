// A launch on a store with one damaged record: the player's level survives when the previous
// generation holds it, and a lost one starts at 1, never at 0.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

namespace fs = std::filesystem;

// A later launch's store at level 41, written in three frames so that the previous generation
// holds level 41 too.
const std::string kReachLevel41 =
    "launch\nframes 1\nset-pref CurrentLevelNumber 41\nset-pref currentLevel 40\nframes 1\n"
    "set-pref IsAlreadyLaunched 1\nframes 1\nquit\n";

void DamageLevelNumberChecksum(const fs::path& file) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t record = bytes.find("{\"k\":\"CurrentLevelNumber\",");
  ASSERT_NE(record, std::string::npos);
  const size_t digit = bytes.find('\n', record) - 3;  // one of the checksum's hex digits
  bytes[digit] = bytes[digit] == '0' ? '1' : '0';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

using test_support::PrintTo;  // the cases print by name

struct DamagedLaunch {
  const char* name;
  bool keepPrevious;
  int level;  // the stored and reported level number after the launch
};

class SimStoreDamage : public testing::TestWithParam<DamagedLaunch> {};

TEST_P(SimStoreDamage, TheLevelSurvivesOrStartsAtOneAndTheAdNumberIsNeverZero) {
  const DamagedLaunch& c = GetParam();
  test_support::TempDir dir("pathlet-sim-store-damage");
  const std::string data = dir.path().string();
  const SimRun before = RunSim(kReachLevel41, {"--data-dir", data});
  ASSERT_EQ(before.status, 0) << before.errors;
  ASSERT_TRUE(fs::exists(dir.path() / "prefs.store.prev"));
  DamageLevelNumberChecksum(dir.path() / "prefs.store");
  if (!c.keepPrevious) fs::remove(dir.path() / "prefs.store.prev");

  const SimRun run = RunSim("launch\nwait 4\ndump\n", {"--data-dir", data});
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto state = run.States().at(0);
  EXPECT_EQ(state["scene"], "Gameplay");
  EXPECT_EQ(state["prefs"]["CurrentLevelNumber"], c.level);
  EXPECT_EQ(state["prefs"]["CurrentLevelNumberForAd"], c.level);
  // The drawing comes from the intact "currentLevel"; the HUD's label reads the stored number.
  EXPECT_EQ(state["level"]["number"], 41);
  for (const auto& r : run.Of("pref")) {
    if (r["key"] == "CurrentLevelNumberForAd") {
      EXPECT_NE(r["value"], 0) << run.trace;
    }
  }
  bool started = false;
  for (const auto& r : run.Of("analytics")) {
    if (r["event"] != "progression") continue;
    EXPECT_EQ(r["progression"], "Level_" + std::to_string(c.level));
    started = true;
  }
  EXPECT_TRUE(started) << run.trace;
}

INSTANTIATE_TEST_SUITE_P(Cases, SimStoreDamage,
                         testing::Values(DamagedLaunch{"FromThePreviousGeneration", true, 41},
                                         DamagedLaunch{"WithoutOne", false, 1}),
                         test_support::ByName{});

}  // namespace
}  // namespace sim_test
