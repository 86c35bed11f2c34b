// The theme across launches: the first successful remote fetch of an installation puts the dark
// theme on, but never over a theme the player chose in the settings.
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

struct ThemeCase {
  const char* name;
  const char* before;  // the offline launch before the one whose fetch succeeds
  int darkMode;        // "IsDarkMode" after the fetch
};
using test_support::PrintTo;  // the cases print by name

class SimTheme : public testing::TestWithParam<ThemeCase> {};

TEST_P(SimTheme, AfterTheFirstSuccessfulFetch) {
  test_support::TempDir files("pathlet-sim-theme");
  const auto document = files.path() / "remote.json";
  std::ofstream(document) << R"({"adTimer": 45})";
  const std::string script = "remote-config offline\n" + std::string(GetParam().before) +
                             "remote-config " + document.string() + "\nlaunch\nwait 3\ndump\n";
  const SimRun run = RunSim(script);
  ASSERT_EQ(run.status, 0) << run.errors << run.trace;
  const auto states = run.States();
  ASSERT_EQ(states.size(), 1u);
  const auto& prefs = states[0]["prefs"];
  EXPECT_EQ(prefs["IsModeInitialized"], 1) << "the fetch succeeded";
  EXPECT_EQ(prefs["IsDarkMode"], GetParam().darkMode);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, SimTheme,
    testing::Values(
        // The player closes the tutorial, opens the settings and picks the light theme.
        ThemeCase{"ChosenLightStays",
                  "launch\nwait 1.5\nclick tutorialCloseBtn\nwait 0.5\nclick settingBtn\n"
                  "wait 0.5\nclick modeBtn\nwait 0.5\nquit\n",
                  0},
        // Picked twice: dark again, and still the player's.
        ThemeCase{"ChosenDarkStays",
                  "launch\nwait 1.5\nclick tutorialCloseBtn\nwait 0.5\nclick settingBtn\n"
                  "wait 0.5\nclick modeBtn\nclick modeBtn\nwait 0.5\nquit\n",
                  1},
        ThemeCase{"FreshInstallGetsDark", "", 1},
        // A light theme the player never picked (a store written before the switch kept
        // the choice) is put back to dark once.
        ThemeCase{"UnchosenLightTurnsDark", "launch\nwait 1.5\nquit\nset-pref IsDarkMode 0\n", 1}),
    test_support::ByName());

}  // namespace
}  // namespace sim_test
