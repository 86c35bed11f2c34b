// Every screen a player can reach, on the phone screens the game is made for and in both
// themes, judged by the layout rules: texts fit and read, targets are a finger wide and apart,
// nothing is off the screen or over what the player needs. Each screen is a script of
// tests/fixtures/screens, played from a fresh install in the theme's colours; its last frame's
// layout record is checked.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontends/sim/ScriptRunner.h"
#include "layoutcheck/LayoutCheck.h"
#include "support/TempDir.h"
#include "support/TraceRecorder.h"

namespace screen_layout_test {
namespace {

// Width x height in pixels at a density; the label is the screen in dp, as players' phones
// are listed, but for the desktop window, which is named by its pixels.
struct PhoneScreen {
  const char* label;
  int width, height;
  float density;
};

constexpr PhoneScreen PhoneScreens[] = {
    {"320x568@2", 640, 1136, 2},           {"360x640@2", 720, 1280, 2},
    {"360x800@3", 1080, 2400, 3},          {"390x844@3", 1170, 2532, 3},
    {"412x915@2.625", 1082, 2402, 2.625f}, {"430x932@3", 1290, 2796, 3},
    {"768x1024@2", 1536, 2048, 2},         {"540x960@1.5", 540, 960, 1.5f},
};

struct ThemeCase {
  const char* name;
  int isDarkMode;
};
constexpr ThemeCase Themes[] = {{"dark", 1}, {"light", 0}};

std::filesystem::path ScreensDirectory() {
  return std::filesystem::path(PATHLET_FIXTURE_DIR) / "screens";
}

std::vector<std::string> ScreenNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ScreensDirectory()))
    if (entry.path().extension() == ".sim") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh install's first-run values in the theme asked for, as if the player had chosen it;
// the screen's script then writes its own.
std::string ThemePrelude(int isDarkMode) {
  return "set-pref IsDefaultValuesInitialized 1\nset-pref IsDarkMode " +
         std::to_string(isDarkMode) +
         "\nset-pref IsModeInitialized 1\nset-pref IsModeChosen 1\nset-pref IsSound 1\n"
         "set-pref IsHaptics 1\nset-pref currentLevel 0\nset-pref CurrentLevelNumber 1\n"
         "set-pref CurrentLevelNumberForAd 1\n";
}

std::string ReadScreen(const std::string& name) {
  std::ifstream in(ScreensDirectory() / (name + ".sim"));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct LayoutRun {
  std::string screen;
  const PhoneScreen* phone;
  const ThemeCase* theme;
};
void PrintTo(const LayoutRun& run, std::ostream* os) {
  *os << run.screen << " " << run.phone->label << " " << run.theme->name;
}

std::vector<LayoutRun> AllRuns() {
  std::vector<LayoutRun> runs;
  for (const std::string& screen : ScreenNames())
    for (const PhoneScreen& phone : PhoneScreens)
      for (const ThemeCase& theme : Themes) runs.push_back({screen, &phone, &theme});
  return runs;
}

class ScreenLayout : public testing::TestWithParam<LayoutRun> {};

TEST_P(ScreenLayout, FollowsTheRules) {
  const LayoutRun& run = GetParam();
  test_support::TempDir data;
  sim::AppProcess::Config config;
  config.dataDirectory = data.path();
  config.screenWidth = run.phone->width;
  config.screenHeight = run.phone->height;
  config.dpi = run.phone->density * 160;
  config.showsReviewSheet = true;

  const sim::Script script =
      sim::Script::Parse(ThemePrelude(run.theme->isDarkMode) + ReadScreen(run.screen) + "layout\n",
                         run.screen + ".sim");
  ASSERT_TRUE(script.ok()) << script.errors().front();
  test_support::TraceRecorder trace;
  int status = 0;
  {
    sim::ScriptRunner runner(config, ScreensDirectory());
    status = runner.Run(script);
  }
  const auto layoutRecord = trace.Last("layout");  // the run's last frame
  const auto error = trace.Last("error");
  ASSERT_EQ(status, 0) << (error ? error->Value("text") : "");
  ASSERT_TRUE(layoutRecord.has_value());
  // The checker reads the record as the trace file writes it: its kind first, then its members.
  nlohmann::json layout{{"k", "layout"}};
  layout.update(nlohmann::json::parse(layoutRecord->members.dump()));

  const std::vector<layoutcheck::LayoutFault> faults =
      layoutcheck::CheckLayout(layout, {run.screen, run.phone->label, run.theme->name});
  std::string lines;
  for (const layoutcheck::LayoutFault& fault : faults) lines += fault.Line() + "\n";
  EXPECT_TRUE(faults.empty()) << lines;
}

INSTANTIATE_TEST_SUITE_P(Matrix, ScreenLayout, testing::ValuesIn(AllRuns()),
                         [](const testing::TestParamInfo<LayoutRun>& row) {
                           std::string name = row.param.screen + "_" + row.param.phone->label +
                                              "_" + row.param.theme->name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace screen_layout_test
