// pathlet-layout-check on small traces: the faults of each layout line, one line each, and the
// exit status that a test script reads.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "layoutcheck/command/internal/LayoutCheckTool.h"
#include "support/CaseName.h"
#include "support/CommandLine.h"
#include "support/TempDir.h"

namespace layoutcheck_tool_test {
namespace {

using nlohmann::json;

// The clean settings screen of the rules' test, as one trace line.
std::string CleanLine() {
  std::ifstream in(std::string(PATHLET_FIXTURE_DIR) + "/layout/settings.json");
  return json::parse(in, nullptr, false).dump();
}

// The same screen with the close button shrunk to 40 x 40 dp.
std::string SmallCloseLine() {
  json record = json::parse(CleanLine());
  record["elements"][7]["rect"] = {264, 176, 40, 40};
  return record.dump();
}

const std::string StateLine = R"({"k":"state","frame":3,"active":["hud"]})";

struct ToolRun {
  int status = -1;
  std::string out, err;
};

struct TraceCase {
  const char* name;
  std::vector<std::string> trace;  // its lines
  std::vector<std::string> options;
  int status;
  std::string out;  // exactly, with the trace named "settings.jsonl"
};
using test_support::PrintTo;  // the cases print by name

class LayoutCheckTool : public testing::TestWithParam<TraceCase> {
 protected:
  std::string Write(const std::vector<std::string>& lines) {
    const std::filesystem::path path = dir_.path() / "settings.jsonl";
    std::ofstream file(path);
    for (const std::string& line : lines) file << line << "\n";
    return path.string();
  }

  static ToolRun Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun run;
    run.status = layoutcheck::RunLayoutCheck(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  test_support::TempDir dir_{"pathlet-layout-check"};
};

const std::string SmallClose = "settingCloseBtn: target-size: 40 x 40 dp, under 48 x 48\n";

const TraceCase TraceCases[] = {
    {"CleanScreenAmongOtherRecords", {StateLine, CleanLine(), StateLine}, {}, 0, ""},
    {"FaultNamedByTheOptions",
     {SmallCloseLine()},
     {"--screen", "settingMenu", "--size", "320x568@2", "--theme", "dark"},
     1,
     "settingMenu 320x568@2 dark: " + SmallClose},
    {"FaultNamedByTheTraceAndRecord",
     {SmallCloseLine()},
     {},
     1,
     "settings 360x640@3 -: " + SmallClose},
    // The screen's and theme's names are outside text, quoted by the excerpt rule.
    {"NamesWithControlCharactersAndBytesNotUtf8",
     {SmallCloseLine()},
     {"--screen", "set\x1b[2J", "--theme", "\xff\xc3("},
     1,
     "set\\x1B[2J 360x640@3 \\xFF\\xC3(: " + SmallClose},
    {"OverLongScreenName",
     {SmallCloseLine()},
     {"--screen", std::string(200, 's')},
     1,
     std::string(80, 's') + "… 360x640@3 -: " + SmallClose},
    {"SeveralScreensNamedByTheirLines",
     {StateLine, SmallCloseLine(), CleanLine(), SmallCloseLine()},
     {"--theme", "light"},
     1,
     "settings:2 360x640@3 light: " + SmallClose + "settings:4 360x640@3 light: " + SmallClose},
    {"LineThatIsNotJson",
     {CleanLine(), "{\"k\":\"layout\","},
     {},
     1,
     "settings ? -: record: record: line 2 is not JSON\n"},
    {"MalformedLayoutRecord",
     {R"({"k":"layout","screen":{"w":360,"h":640,"density":3,"safe":[0,0,360,640]}})"},
     {},
     1,
     "settings 360x640@3 -: record: record: level: missing\n"},
    {"NoLayoutRecordAtAll",
     {StateLine},
     {"--size", "360x640@3"},
     1,
     "settings 360x640@3 -: record: record: the trace holds no layout record\n"},
};

TEST_P(LayoutCheckTool, PrintsEachFaultAndExitsByThem) {
  std::vector<std::string> args = GetParam().options;
  args.push_back(Write(GetParam().trace));
  const ToolRun run = Run(args);
  EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, "");
}
INSTANTIATE_TEST_SUITE_P(Traces, LayoutCheckTool, testing::ValuesIn(TraceCases),
                         test_support::ByName{});

// A trace that cannot be read, or a bad command line, is one line on standard error and exit 2,
// before any fault of the traces that could be read is printed.
TEST_F(LayoutCheckTool, UnreadableTraceOrBadCommandLineExitsTwo) {
  const std::string bad = Write({SmallCloseLine()});
  const std::string missing = (dir_.path() / "none.jsonl").string();
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{bad, missing}, "cannot read the trace '" + missing + "'"},
      {{dir_.path().string()}, "cannot read the trace"},
      {{}, "TRACE is required"},
      {{"--colour", "red", bad}, "--colour"},
      {{"--screen"}, "--screen"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Run(c.args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.out, "") << c.says;
    EXPECT_TRUE(test_support::IsOneErrorLine(run.err, "pathlet-layout-check", c.says));
  }
}

TEST_F(LayoutCheckTool, HelpListsTheOptionsAndExitStatuses) {
  const ToolRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(test_support::ListsAll(run.out, {"--screen", "--size", "--theme", "TRACE"}));
}

}  // namespace
}  // namespace layoutcheck_tool_test
