// The command line of pathlet-sim: what it reads, what it refuses, what --help says.
#include <cstddef>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/sim/Script.h"
#include "frontends/sim/SimMain.h"
#include "frontends/sim/internal/SimOptions.h"
#include "support/CaseName.h"
#include "support/CommandLine.h"
#include "support/TempDir.h"

namespace sim {

void PrintTo(const SimOptions& o, std::ostream* out) {
  *out << "{script " << o.script << ", data-dir " << o.dataDirectory.value_or("none") << ", seed "
       << o.seed << ", fps " << o.fps << ", screen " << o.screenWidth << "x" << o.screenHeight
       << ", density " << (o.density ? std::to_string(*o.density) : "none") << ", trace "
       << o.traceFile.value_or("none") << ", stats " << o.stats << ", help " << o.help
       << ", version " << o.version << "}";
}

}  // namespace sim

namespace sim_test {
namespace {

using sim::SimOptions;

using GoodLine = test_support::GoodLine<SimOptions>;

// A row holds the case's name, the arguments and the options expected from them.
class SimCommandLineReads : public testing::TestWithParam<GoodLine> {};

TEST_P(SimCommandLineReads, EveryValue) {
  test_support::ExpectReads(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimCommandLineReads,
    testing::Values(GoodLine{"defaults", {}, {}},
                    GoodLine{
                        "everythingAtItsLimits",
                        {"--data-dir", "d", "--seed", "4294967295", "--fps", "1000", "--screen",
                         "1x16384", "--density", "8", "--trace", "t.jsonl", "--stats", "a b.sim"},
                        {.script = "a b.sim",
                         .dataDirectory = "d",
                         .seed = 4294967295u,
                         .fps = 1000,
                         .screenWidth = 1,
                         .screenHeight = 16384,
                         .density = 8.f,
                         .traceFile = "t.jsonl",
                         .stats = true}},
                    GoodLine{"lowestValues", {"--seed", "0", "--fps", "1"}, {.seed = 0, .fps = 1}},
                    // A wrapper may append its own value: the last one counts.
                    GoodLine{"lastOfARepeatWinsAndEqualsForm",
                             {"--fps=24", "--fps", "30", "--screen=10x20"},
                             {.fps = 30, .screenWidth = 10, .screenHeight = 20}},
                    // CLI11 alone would read 010 as octal 8.
                    GoodLine{"leadingZerosAreDecimal",
                             {"--seed", "010", "--fps", "024", "--screen", "0100x0200"},
                             {.seed = 10, .fps = 24, .screenWidth = 100, .screenHeight = 200}},
                    GoodLine{"densityDecimal", {"--density", "2.625"}, {.density = 2.625f}},
                    GoodLine{"densityLowest", {"--density", "0.5"}, {.density = 0.5f}},
                    GoodLine{"dashIsStandardInput", {"-"}, {.script = "-"}},
                    GoodLine{"scriptAfterDoubleDash", {"--", "-odd.sim"}, {.script = "-odd.sim"}},
                    GoodLine{"help", {"--help"}, {.help = true}},
                    GoodLine{"shortHelp", {"-h"}, {.help = true}},
                    GoodLine{"version", {"--version"}, {.version = true}}),
    test_support::ByName());

using test_support::BadLine;

// 300 characters in folders of 10, each short enough for a file name.
std::string LongPath() {
  std::string path;
  for (int i = 0; i < 30; ++i) path += "/abcdefghi";
  return path;
}

class SimCommandLineRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(SimCommandLineRefuses, InOneLineWithStatus2AndRunsNothing) {
  // A valid script waits on the input: had it run, its dump would have written a state record. The
  // empty output below therefore shows that the refusal came first.
  std::istringstream in("dump\n");
  std::ostringstream out, err;
  // Status 2 means that the command line or the script as a whole was refused; a command that
  // fails while the script runs ends with 1 instead.
  EXPECT_EQ(sim::RunSimulator(GetParam().args, in, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(test_support::IsOneErrorLine(err.str(), "pathlet-sim", GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimCommandLineRefuses,
    testing::Values(
        BadLine{"unknownOption", {"--frobnicate"}, "--frobnicate"},
        BadLine{"unknownShortOption", {"-x"}, "-x"},
        BadLine{"missingValue", {"--fps"}, "--fps needs a value"},
        BadLine{"notANumber", {"--fps", "x"}, "--fps: 'x' is not a whole number from 1 to 1000"},
        BadLine{"fpsZero", {"--fps", "0"}, "'0' is not a whole number from 1 to 1000"},
        BadLine{"fpsTooHigh", {"--fps", "1001"}, "'1001'"},
        BadLine{"fpsFraction", {"--fps", "29.97"}, "'29.97'"},
        BadLine{"fpsWithSpace", {"--fps", " 5"}, "' 5'"},
        BadLine{"fpsHex", {"--fps", "0x10"}, "'0x10'"},
        BadLine{"negativeSeed", {"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        BadLine{"seedPastUint32", {"--seed", "4294967296"}, "from 0 to 4294967295"},
        BadLine{"screenWithoutX", {"--screen", "1080"}, "--screen: '1080' is not WxH"},
        BadLine{"screenZero", {"--screen", "0x100"}, "from 1 to 16384"},
        BadLine{"screenTooTall", {"--screen", "1080x16385"}, "'1080x16385'"},
        BadLine{"screenThreeSides", {"--screen", "1x2x3"}, "'1x2x3'"},
        BadLine{"screenNegative", {"--screen", "-1x100"}, "'-1x100'"},
        BadLine{"densityTooLow",
                {"--density", "0.4"},
                "--density: '0.4' is not a decimal number from 0.5 to 8"},
        BadLine{"densityTooHigh", {"--density", "8.5"}, "'8.5'"},
        BadLine{"densityNotANumber", {"--density", "nan"}, "'nan'"},
        BadLine{"densityExponent", {"--density", "2e0"}, "'2e0'"},
        BadLine{"densityNegative", {"--density", "-2"}, "'-2'"},
        BadLine{"densityBarePoint", {"--density", "2."}, "'2.'"},
        BadLine{"emptyTrace", {"--trace", ""}, "--trace: an empty path"},
        BadLine{"emptyDataDir", {"--data-dir", ""}, "--data-dir: an empty path"},
        BadLine{"twoScripts", {"a.sim", "b.sim"}, "b.sim"},
        // A value, an option or a path is quoted in at most 80 characters.
        BadLine{"hugeValue",
                {"--fps", std::string(1 << 20, '9')},
                "--fps: '" + std::string(80, '9') + "…' is not a whole number from 1 to 1000"},
        BadLine{"hugeValueAfterEquals",
                {"--screen=" + std::string(1000, 'v')},
                "--screen: '" + std::string(80, 'v') + "…' is not WxH"},
        BadLine{"hugeUnknownOption", {"--" + std::string(1000, 'x')}, std::string(78, 'x') + "…"},
        BadLine{"valueWithANewline", {"--seed", "1\n2"}, "'1\\x0A2' is not a whole number"},
        BadLine{"longScriptPath",
                {"/no/such" + LongPath()},
                "the script '/no/such" + LongPath().substr(0, 72) + "…' does not exist"},
        BadLine{"directoryAsScript", {"/"}, "the script '/' is a directory"}),
    test_support::ByName());

// The parenthesis in "default 1)" pins the seed's default to exactly 1, because "default 1" alone
// is also the beginning of "default 1080x1920".
TEST(SimCommandLine, HelpListsEveryOptionWithItsDefault) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(sim::RunSimulator({"--help"}, in, out, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(test_support::ListsAll(
      out.str(), {"SCRIPT", "-h,--help", "--data-dir DIR", "--seed N", "default 1)", "--fps N",
                  "1 to 1000; default 60", "--screen WxH", "default 1080x1920", "--trace FILE",
                  "--stats", "--version"}));
}

TEST(SimCommandLine, HelpVersionAndAMissingScript) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(sim::RunSimulator({"--help"}, in, out, err), 0);
  EXPECT_NE(out.str().find("--data-dir DIR"), std::string::npos);
  // The stream still holds the help text; without emptying it, the version line would not stand at
  // position 0 for the check below.
  out.str("");
  EXPECT_EQ(sim::RunSimulator({"--version"}, in, out, err), 0);
  // With a start position of 0, rfind tries only the beginning of the text, so this tests a prefix
  // and leaves the version number itself open.
  EXPECT_EQ(out.str().rfind("pathlet-sim ", 0), 0u);
  EXPECT_EQ(sim::RunSimulator({"/no/such/script.sim"}, in, out, err), 2);
  EXPECT_NE(err.str().find("the script '/no/such/script.sim' does not exist"), std::string::npos);
}

// A script is read through a bounded read, from a file or from standard input alike: up to
// Script::MaxBytes it runs, one byte more and it is refused in one line before anything runs.
struct SizedScript {
  const char* name;
  // True writes the script to a temporary file and passes its path; false passes "-" and sends the
  // same text through the input stream.
  bool fromFile;
  // The exact size of the script. It must be at least 5, the length of the closing dump line,
  // because the padding is computed by unsigned subtraction.
  std::size_t bytes;
};

using test_support::PrintTo;  // the cases print by name

class SimScriptSize : public testing::TestWithParam<SizedScript> {};

TEST_P(SimScriptSize, IsBoundedWithOrWithoutAFile) {
  // Comment and blank lines, then a dump whose record shows that the script ran.
  const std::string dump = "dump\n";
  std::string text;
  text.reserve(GetParam().bytes);
  while (text.size() + 4 + dump.size() <= GetParam().bytes) text += "# c\n";
  // The loop stops with 0 to 3 bytes to spare, and blank lines fill them. For 8388608 bytes,
  // 2097150 comment lines make 8388600, 3 newlines follow and the 5 bytes of the dump complete the
  // size. One byte more gives 2097151 comment lines and no blank ones.
  text.append(GetParam().bytes - dump.size() - text.size(), '\n');
  text += dump;

  // Declared at test scope so that the folder still exists when the simulator opens the script.
  test_support::TempDir dir("pathlet-sim-size");
  const std::string file = (dir.path() / "big.sim").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the run reads it. Binary mode keeps each newline one byte, so the file has exactly
  // the intended size.
  if (GetParam().fromFile) std::ofstream(file, std::ios::binary) << text;
  // In the file cases the input stays empty, so a state record can come only from the file.
  std::istringstream in(GetParam().fromFile ? "" : text);
  std::ostringstream out, err;
  const int status = sim::RunSimulator({GetParam().fromFile ? file : "-"}, in, out, err);
  // The dump is the script's last line, so its record shows that the text was read and run to the
  // end, not cut off at the limit.
  if (GetParam().bytes <= sim::Script::MaxBytes) {
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("\"k\":\"state\""), std::string::npos);
  } else {
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(test_support::IsOneErrorLine(err.str(), "pathlet-sim",
                                             "is larger than 8 MiB (8388608 bytes)"));
  }
}

// Both routes are tried at the limit and one byte past it, so a check that is off by one fails on
// either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimScriptSize,
    testing::Values(SizedScript{"fileAtTheLimit", true, sim::Script::MaxBytes},
                    SizedScript{"fileOneBytePast", true, sim::Script::MaxBytes + 1},
                    SizedScript{"stdinAtTheLimit", false, sim::Script::MaxBytes},
                    SizedScript{"stdinOneBytePast", false, sim::Script::MaxBytes + 1}),
    test_support::ByName());

}  // namespace
}  // namespace sim_test
