// The command line of pathlet: what it reads, and the built program's answer to a bad one and to
// --help (both before any window opens).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "desktop/DesktopHarness.h"
#include "frontends/desktop/internal/DesktopOptions.h"
#include "support/CommandLine.h"
#include "support/TempDir.h"

namespace desktop {

void PrintTo(const DesktopOptions& o, std::ostream* out) {
  *out << "{level " << o.level.value_or(0) << ", level-file " << o.levelFile.value_or("none")
       << ", script " << o.script.value_or("none") << ", screenshot "
       << o.screenshot.value_or("none") << ", frames " << o.frames.value_or(0) << ", data-dir "
       << o.dataDirectory.value_or("none") << ", size " << o.width << "x" << o.height
       << ", density " << (o.density ? std::to_string(*o.density) : "none") << ", renderer "
       << static_cast<int>(o.renderer) << ", stats " << o.stats << ", help " << o.help
       << ", version " << o.version << "}";
}

}  // namespace desktop

namespace {

using desktop::DesktopOptions;
using desktop::RendererChoice;

using GoodLine = test_support::GoodLine<DesktopOptions>;

// Each row holds a case name, the arguments, and the options they must give. Fields that a row
// leaves out of its expected options keep the defaults of DesktopOptions.
class DesktopCommandLineReads : public testing::TestWithParam<GoodLine> {};

TEST_P(DesktopCommandLineReads, EveryValue) {
  test_support::ExpectReads(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopCommandLineReads,
    testing::Values(
        GoodLine{"defaults", {}, {}},
        GoodLine{"lastDrawingScreenshotAtItsLimits",
                 {"--level", "85", "--screenshot", "a.png", "--frames", "100000000", "--size",
                  "16384x64", "--renderer", "gpu", "--data-dir", "d"},
                 {.level = 85,
                  .screenshot = "a.png",
                  .frames = 100'000'000,
                  .dataDirectory = "d",
                  .width = 16384,
                  .height = 64,
                  .renderer = RendererChoice::Gpu}},
        GoodLine{"phoneScreen",
                 {"--screen", "720x1280", "--density", "2"},
                 {.width = 720, .height = 1280, .density = 2.f}},
        GoodLine{"levelFileInSoftware",
                 {"--level-file", "my level.json", "--renderer", "software"},
                 {.levelFile = "my level.json", .renderer = RendererChoice::Software}},
        GoodLine{"scriptWithLeadingZeroFrames",
                 {"--script", "win.sim", "--screenshot", "s.png", "--frames", "010"},
                 {.script = "win.sim", .screenshot = "s.png", .frames = 10}},
        // The test harness and scripts/run.sh append options of their own: the last one counts.
        GoodLine{"lastOfARepeatWins",
                 {"--data-dir", "a", "--size", "100x100", "--data-dir=b", "--size", "540x960",
                  "--renderer", "gpu", "--renderer", "auto"},
                 {.dataDirectory = "b"}},
        // A run of a few frames that reports its timings: a start-up measurement.
        GoodLine{"framesWithoutAScreenshot",
                 {"--level", "1", "--frames", "1", "--stats"},
                 {.level = 1, .frames = 1, .stats = true}},
        GoodLine{"help", {"-h"}, {.help = true}},
        GoodLine{"version", {"--version"}, {.version = true}}),
    test_support::ByName());

using test_support::BadLine;

// These rows start the built program instead of calling the parser. The fixture is constructed
// anew for each row, so the output files of one run cannot be read as those of another.
class DesktopCommandLineRefuses : public testing::TestWithParam<BadLine> {
 protected:
  test_support::TempDir dir{"pathlet-options"};
};

// RunPathlet puts its own --data-dir before the row's arguments. That is why a lone "--level"
// really ends the command line and lacks its value.
TEST_P(DesktopCommandLineRefuses, InOneLineWithStatus2) {
  const desktop_test::Run run = desktop_test::RunPathlet(GetParam().args, dir.path());
  // A run that was killed by a signal reports -1, so 2 also shows that the program ended by
  // itself.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(test_support::IsOneErrorLine(run.err, "pathlet", GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopCommandLineRefuses,
    testing::Values(
        BadLine{"unknownOption", {"--what"}, "--what"}, BadLine{"extraArgument", {"12"}, "12"},
        BadLine{"missingValue", {"--level"}, "--level needs a value"},
        // A value is whatever comes next, as it always was: "--level --size 64x64" is no level.
        BadLine{"optionForAValue", {"--level", "--size", "64x64"}, "'--size' is not a whole"},
        BadLine{"levelNotANumber", {"--level", "3x"}, "--level: '3x' is not a whole number"},
        BadLine{"levelZero", {"--level", "0"}, "from 1 to 85"},
        BadLine{"levelPastTheLast", {"--level", "86"}, "'86'"},
        BadLine{"negativeFrames", {"--screenshot", "a.png", "--frames", "-1"}, "--frames: '-1'"},
        BadLine{"sizeWithoutX", {"--size", "540"}, "--screen: '540' is not WxH"},
        BadLine{"densityTooHigh", {"--density", "9"}, "--density: '9' is not a decimal number"},
        BadLine{"sizeTooSmall", {"--size", "63x960"}, "from 64 to 16384"},
        BadLine{"emptyScreenshot", {"--screenshot", ""}, "--screenshot: an empty path"},
        BadLine{"twoModes", {"--level", "1", "--script", "a.sim"}, "--level excludes --script"},
        BadLine{"fileAndScript", {"--level-file", "a.json", "--script", "a.sim"}, "excludes"},
        BadLine{"unknownRenderer", {"--renderer", "vulkan"}, "vulkan not in"}),
    test_support::ByName());

// The limits and defaults are spelled out here as text. A change to the last level, the default
// size or the renderer names has to be made here as well as in the tables above.
TEST(DesktopCommandLine, HelpListsEveryOptionWithItsDefault) {
  test_support::TempDir dir("pathlet-options");
  const desktop_test::Run run = desktop_test::RunPathlet({"--help"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(test_support::ListsAll(
      run.out, {"-h,--help", "--level N", "1 to 85", "--level-file PATH", "--script FILE",
                "--screenshot FILE", "--frames N", "--stats", "--data-dir DIR", "--size WxH",
                "default 540x960", "--renderer auto|software|gpu", "default auto", "--version",
                "escape quit"}));
}

}  // namespace
