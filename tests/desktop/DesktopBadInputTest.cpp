// What the built game says to input it cannot use: a level file or a script that is no readable
// file, a script command that fails, no display to open a window on. Each is one line that says
// what is wrong, with the exit status the help gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/DesktopHarness.h"
#include "support/CaseName.h"
#include "support/CommandLine.h"
#include "support/TempDir.h"

namespace {

std::string LastLine(const std::string& text) {
  const size_t end = text.ends_with('\n') ? text.size() - 1 : text.size();
  const size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start + 1));
}

// A path that is no file to read: missing, or a directory (which opens as a stream that reads
// nothing). As a level file the viewer logs one line and opens empty, as for a level the loader
// refuses; as a script it is refused before any window opens: one line and status 2.
struct Unreadable {
  const char* name;
  bool isDirectory;
  const char* says;
};

using test_support::PrintTo;  // the cases print by name

class DesktopUnreadable : public testing::TestWithParam<Unreadable> {
 protected:
  // The path, made a directory when the case asks for one.
  std::filesystem::path Make(const char* name) {
    const std::filesystem::path path = dir.path() / name;
    if (GetParam().isDirectory) std::filesystem::create_directory(path);
    return path;
  }

  test_support::TempDir dir{"pathlet-bad-input"};
};

TEST_P(DesktopUnreadable, LevelFileIsOneErrorLineAndAnEmptyViewer) {
  const std::filesystem::path level = Make("level.json"), png = dir.path() / "shot.png";
  const desktop_test::Run run = desktop_test::RunPathlet(
      {"--level-file", level.string(), "--screenshot", png.string()}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("[error] The level file '" + level.string() + "' " + GetParam().says),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("JSON"), std::string::npos) << run.err;
  EXPECT_TRUE(desktop_test::Picture(png).ok());
}

TEST_P(DesktopUnreadable, ScriptIsOneLineAndStatus2) {
  const std::filesystem::path script = Make("play.sim");
  const desktop_test::Run run = desktop_test::RunPathlet({"--script", script.string()}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(test_support::IsOneErrorLine(
      run.err, "pathlet", "the script '" + script.string() + "' " + GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopUnreadable,
                         testing::Values(Unreadable{"missing", false, "does not exist"},
                                         Unreadable{"directory", true, "is a directory"}),
                         test_support::ByName());

// A script command that cannot be carried out ends the run as in the simulator: its error line
// and status 1, whether or not a screenshot was asked for.
class DesktopScriptFailure : public testing::TestWithParam<bool> {
 protected:
  test_support::TempDir dir{"pathlet-bad-input"};
};

TEST_P(DesktopScriptFailure, PrintsTheErrorLineAndExits1) {
  const std::filesystem::path script = dir.path() / "play.sim";
  std::ofstream(script) << "level-file " << desktop_test::Fixture("triangle.json").string()
                        << "\nframes 2\nstroke 7 from\n";
  std::vector<std::string> args{"--script", script.string()};
  // The frame to photograph comes after the failure: the script ends first.
  if (GetParam())
    args.insert(args.end(),
                {"--screenshot", (dir.path() / "shot.png").string(), "--frames", "1000"});
  const desktop_test::Run run = desktop_test::RunPathlet(args, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LastLine(run.err),
            "pathlet: line 3: stroke: segment 7 does not exist: the level has 3 segments, "
            "numbered from 0")
      << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopScriptFailure, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) {
                           return row.param ? "withScreenshot" : "inAWindow";
                         });

// A screenshot that cannot be written (its folder is missing) is one line and status 1, with the
// log switched off (no settings file in the data folder: showLogs is false).
TEST(DesktopScreenshotFailure, IntoAMissingFolderIsOneLineAndStatus1) {
  test_support::TempDir dir{"pathlet-bad-input"};
  const std::filesystem::path png = dir.path() / "missing" / "shot.png";
  const desktop_test::Run run =
      desktop_test::RunPathlet({"--screenshot", png.string(), "--frames", "2"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("[error] Cannot write the screenshot '" + png.string() + "'"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(png));
}

// No display: SDL would fall back to drawing offscreen and the game would run unseen until
// killed. Unless that driver is asked for, it is one line pointing to the simulator and status
// 1. The timeout turns a game that runs on unseen into a failure rather than a hang.
struct NoDisplay {
  const char* name;
  const char* videoDriver;  // an assignment, or none to leave SDL_VIDEODRIVER unset
};

class DesktopWithoutADisplay : public testing::TestWithParam<NoDisplay> {
 protected:
  test_support::TempDir dir{"pathlet-bad-input"};
};

TEST_P(DesktopWithoutADisplay, SaysSoInOneLineAndExits1) {
  const std::string environment =
      std::string("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET ") +
      "-u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " + GetParam().videoDriver;
  const desktop_test::Run run =
      desktop_test::RunPathletIn(environment, {"--level", "3"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(test_support::IsOneErrorLine(run.err, "pathlet", "cannot open a display"));
  EXPECT_NE(run.err.find("pathlet-sim runs the game headless"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopWithoutADisplay,
                         testing::Values(NoDisplay{"driverUnset", ""},
                                         NoDisplay{"driverEmpty", "SDL_VIDEODRIVER= "},
                                         NoDisplay{"x11Asked", "SDL_VIDEODRIVER=x11 "}),
                         test_support::ByName());

}  // namespace
