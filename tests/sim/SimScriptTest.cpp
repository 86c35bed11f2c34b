// The script language: what is refused before anything runs.
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SimHarness.h"
#include "frontends/sim/Script.h"
#include "support/CaseName.h"

// A namespace of its own: the BadLine here is a script line, not the command line of
// support/CommandLine.h that SimCommandLineTest uses.
namespace sim_test::script {
namespace {

struct BadLine {
  std::string line;
  std::string message;  // a fragment of the error
};

void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.line.substr(0, 60);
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
        BadLine{"pressw 1 1e3",
                "y must be written as an integer or a decimal, without an exponent"},
        BadLine{"drag 0 0 1 1", "takes 5 arguments"}, BadLine{"stroke 0 middle", "'from' or 'to'"},
        BadLine{"stroke -1 from", "0 to 1000000"}, BadLine{"trace-solution 0", "more than 0"},
        BadLine{"set-pref currentLevel 2147483648", "-2147483648 to 2147483647"},
        BadLine{"set-pref currentLevel", "takes 2 arguments"}, BadLine{"level-file", "file path"},
        BadLine{"dump now", "takes 0 arguments"}, BadLine{"layout now", "takes 0 arguments"},
        BadLine{"click", "takes 1 argument"}, BadLine{"ads primary.rewarded=often", "often"},
        BadLine{"ad", "takes 1 argument"}, BadLine{"remote-config", "takes a file path or offline"},
        BadLine{"consent required now", "takes 1 argument"},
        BadLine{"review maybe", "'review' takes ok, request-error or launch-error, got 'maybe'"},
        BadLine{"review", "takes 1 argument"},
        // Numbers are integers or decimals: exponent notation is refused for what it is, and a
        // number past its range (a double's included) is out of range, never "not a number".
        BadLine{"wait 1e3",
                "the time in seconds must be written as an integer or a decimal, "
                "without an exponent, got '1e3'"},
        BadLine{"wait 1e308",
                "the time in seconds '1e308' is out of range: it must be 0 to 1000000"},
        BadLine{"wait -1e309", "'-1e309' is out of range: it must be 0 to 1000000"},
        BadLine{"wait 1" + std::string(400, '0'), "out of range: it must be 0 to 1000000"},
        BadLine{
            "frames 99999999999999999999",
            "the frame count '99999999999999999999' is out of range: it must be 0 to 100000000"},
        BadLine{"frames 1e2", "without an exponent, got '1e2'"},
        BadLine{"set-pref k -2147483649", "out of range: it must be -2147483648 to 2147483647"},
        BadLine{"tapw 1e400 0", "x '1e400' is out of range: it must be -1000000000 to 1000000000"},
        // A line is refused by its length before it is split into words.
        BadLine{"wait " + std::string(1 << 20, '1'), "the line is longer than 1 MiB"}),
    [](const auto& row) { return test_support::CaseName(row.param.line, row.index); });

struct Quoting {
  const char* name;
  std::string word;
  std::string shown;  // how the refusal quotes it
};

using test_support::PrintTo;  // the cases print by name

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class SimScriptQuotes : public testing::TestWithParam<Quoting> {};

TEST_P(SimScriptQuotes, AtMost80CharactersOfTheWordAsValidUtf8) {
  sim::Script script = sim::Script::Parse(GetParam().word + " 1\n", "a.sim");
  ASSERT_EQ(script.errors().size(), 1u);
  const std::string& error = script.errors()[0];
  EXPECT_EQ(error, "a.sim:1: unknown command '" + GetParam().shown + "'");
  // A trace record carries the text as JSON, which takes valid UTF-8 only.
  EXPECT_NO_THROW((void)nlohmann::json(error).dump());
}

INSTANTIATE_TEST_SUITE_P(
    Sim, SimScriptQuotes,
    testing::Values(
        Quoting{"aWordOfNearly1MiB", std::string((1 << 20) - 2, 'x'), std::string(80, 'x') + "…"},
        Quoting{"exactly80", std::string(80, 'x'), std::string(80, 'x')},
        Quoting{"twoByteCharacters", Repeat("é", 100), Repeat("é", 80) + "…"},
        Quoting{"fourByteCharacters", Repeat("😀", 81), Repeat("😀", 80) + "…"},
        // The 80th character is two bytes: it is kept whole, not cut after its first byte.
        Quoting{"cutAfterAWholeCharacter", std::string(79, 'x') + "éz",
                std::string(79, 'x') + "é…"},
        Quoting{"bytesThatAreNotUtf8", "a\xff\xc3(\xed\xa0\x80", "a\\xFF\\xC3(\\xED\\xA0\\x80"},
        Quoting{"controlCharacters", "a\x01\x1b[31m", "a\\x01\\x1B[31m"}),
    test_support::ByName());

// An ads setting is quoted by the same rule, whichever part of it is wrong: the settings' own
// messages quote nothing of it.
class SimScriptQuotesAdSettings : public testing::TestWithParam<Quoting> {};

TEST_P(SimScriptQuotesAdSettings, AtMost80CharactersOfTheSettingAsValidUtf8) {
  sim::Script script = sim::Script::Parse("ads " + GetParam().word + "\n", "a.sim");
  ASSERT_EQ(script.errors().size(), 1u);
  const std::string& error = script.errors()[0];
  const std::string prefix = "a.sim:1: '" + GetParam().shown + "': ";
  EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
  EXPECT_LE(error.size(), prefix.size() + 240) << error;
  EXPECT_NO_THROW((void)nlohmann::json(error).dump());
}

INSTANTIATE_TEST_SUITE_P(
    Sim, SimScriptQuotesAdSettings,
    testing::Values(
        Quoting{"controlCharacterInTheValue", "load-latency=1\x1b[31m", "load-latency=1\\x1B[31m"},
        Quoting{"controlCharacterInTheName",
                "mediation\x07"
                "banner=fill",
                "mediation\\x07banner=fill"},
        Quoting{"overLongValue", "revenue=" + std::string(200'000, '9'),
                "revenue=" + std::string(72, '9') + "…"},
        Quoting{"overLongName", std::string(200'000, 'n') + "=fill", std::string(80, 'n') + "…"},
        Quoting{"valueNotUtf8", "mediation.banner=\xff\xc3(", "mediation.banner=\\xFF\\xC3("},
        Quoting{"nameNotUtf8", "\xed\xa0\x80=1", "\\xED\\xA0\\x80=1"},
        Quoting{"noValueNotUtf8", "\xc0\xaf", "\\xC0\\xAF"}),
    test_support::ByName());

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
}  // namespace sim_test::script
