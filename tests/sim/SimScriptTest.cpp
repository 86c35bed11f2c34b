// The script language: what is refused before anything runs.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "frontends/sim/Script.h"
#include "support/CaseName.h"

namespace sim_test {
namespace {

struct BadLine {
  const char* line;
  const char* message;  // a fragment of the error
};

void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.line;
}

class SimScriptRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(SimScriptRefuses, TheWholeScriptNamingTheLineAndRunsNothing) {
  // Good lines before and after: none of them may run.
  const std::string script =
      "level-file " + Fixture("triangle") + "\n# comment\n\ndump\n" + GetParam().line + "\ndump\n";
  SimRun run = RunSim(script);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.trace, "");
  EXPECT_NE(run.errors.find("stdin:5: "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Sim, SimScriptRefuses,
    testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"frames", "takes 1 argument"},
        BadLine{"frames 2 3", "takes 1 argument, got 2"}, BadLine{"frames -1", "0 to"},
        BadLine{"frames 1.5", "whole number"}, BadLine{"wait soon", "must be a number"},
        BadLine{"wait nan", "must be a number"}, BadLine{"level 0", "1 to 85"},
        BadLine{"level 86", "1 to 85"}, BadLine{"press 10", "takes 2 arguments"},
        BadLine{"pressw 1 1e3", "must be a number"}, BadLine{"drag 0 0 1 1", "takes 5 arguments"},
        BadLine{"stroke 0 middle", "'from' or 'to'"}, BadLine{"stroke -1 from", "0 to 1000000"},
        BadLine{"trace-solution 0", "more than 0"},
        BadLine{"set-pref currentLevel 2147483648", "-2147483648 to 2147483647"},
        BadLine{"set-pref currentLevel", "takes 2 arguments"}, BadLine{"level-file", "file path"},
        BadLine{"dump now", "takes 0 arguments"},
        BadLine{"click NextButton", "UI buttons do not exist yet"},
        BadLine{"ads primary.rewarded=fill", "ad networks do not exist yet"},
        BadLine{"ad watch", "ad networks do not exist yet"},
        BadLine{"remote-config offline", "remote-configuration service"},
        BadLine{"consent required", "consent service"},
        BadLine{"review ok", "in-app review service"}),
    [](const auto& row) { return test_support::CaseName(row.param.line, row.index); });

TEST(SimScript, ReportsEveryBadLine) {
  sim::Script script = sim::Script::Parse("frames 1\nfly\n  # fine\nwait -2\r\n", "a.sim");
  ASSERT_EQ(script.errors().size(), 2u);
  EXPECT_EQ(script.errors()[0].rfind("a.sim:2: ", 0), 0u) << script.errors()[0];
  EXPECT_EQ(script.errors()[1].rfind("a.sim:4: ", 0), 0u) << script.errors()[1];
}

TEST(SimScript, ReadsDefaultsAndPathsWithSpaces) {
  sim::Script script = sim::Script::Parse(
      "stroke 3 to\ntrace-solution\nlevel-file  my levels/a b.json  \nwait .5\n", "s");
  ASSERT_TRUE(script.ok()) << script.errors().front();
  const auto& c = script.commands();
  EXPECT_EQ(c[0].values, (std::vector<double>{3, 0.5}));
  EXPECT_EQ(c[0].text, "to");
  EXPECT_EQ(c[1].values, (std::vector<double>{6}));
  EXPECT_EQ(c[2].text, "my levels/a b.json");
  EXPECT_EQ(c[3].values, (std::vector<double>{0.5}));
  EXPECT_EQ(c[3].line, 4);
}

}  // namespace
}  // namespace sim_test
