// One command at a time on a running game, as a driver that picks each from the screen runs them.
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontends/sim/ScriptRunner.h"
#include "frontends/sim/internal/TraceWriter.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

// A runner on a fresh install whose trace lands in a string.
class RunLineFixture {
 public:
  RunLineFixture() : writer_(trace_) {
    engine::Trace::SetSink(&writer_);
    sim::AppProcess::Config config;
    config.dataDirectory = dir_.path();
    runner_.emplace(config, dir_.path());
  }
  ~RunLineFixture() {
    runner_.reset();
    engine::Trace::SetSink(nullptr);
  }
  sim::ScriptRunner& runner() { return *runner_; }
  // The texts of the error records so far.
  std::vector<std::string> Errors() {
    writer_.Flush();
    std::vector<std::string> texts;
    std::istringstream lines(trace_.str());
    for (std::string line; std::getline(lines, line);) {
      const auto record = nlohmann::json::parse(line, nullptr, false);
      if (record.value("k", "") == "error") texts.push_back(record.value("text", ""));
    }
    return texts;
  }

 private:
  test_support::TempDir dir_{"pathlet-run-line"};
  std::ostringstream trace_;
  sim::TraceWriter writer_;
  std::optional<sim::ScriptRunner> runner_;
};

TEST(SimRunLine, RunsEachCommandOnTheGameAsTheLastOneLeftIt) {
  RunLineFixture fixture;
  sim::ScriptRunner& runner = fixture.runner();
  EXPECT_EQ(runner.RunLine("launch"), std::nullopt);  // the frame in which the scene loads
  EXPECT_EQ(runner.RunLine("frames 10"), std::nullopt);
  EXPECT_EQ(runner.RunLine("  wait 0.5  "), std::nullopt);
  EXPECT_EQ(runner.framesRun(), 41);
  EXPECT_TRUE(fixture.Errors().empty());
}

struct Refused {
  const char* line;
  const char* text;  // what RunLine answers, and the error record's text
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << c.line;
}

class SimRunLineRefuses : public testing::TestWithParam<Refused> {};

// Unlike a whole script's run, a refused line ends nothing: the driver may carry on.
TEST_P(SimRunLineRefuses, WithAnErrorRecordAndTheGameRunsOn) {
  RunLineFixture fixture;
  sim::ScriptRunner& runner = fixture.runner();
  ASSERT_EQ(runner.RunLine("launch"), std::nullopt);
  EXPECT_EQ(runner.RunLine(GetParam().line), std::optional<std::string>(GetParam().text));
  EXPECT_EQ(fixture.Errors(), std::vector<std::string>{GetParam().text});
  EXPECT_EQ(runner.RunLine("frames 1"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, SimRunLineRefuses,
    testing::Values(Refused{"jump 3", "command:1: unknown command 'jump'"},
                    Refused{"frames -1",
                            "command:1: the frame count '-1' is out of range: it must be 0 to "
                            "100000000"},
                    Refused{"frames 1\nframes 1", "command: one command a call, got 2"},
                    Refused{"# only a comment", "command: one command a call, got 0"},
                    Refused{"click nobody", "click: no active button named 'nobody'"},
                    Refused{"launch", "launch: the app is already running"}),
    [](const auto& row) { return test_support::CaseName(row.param.line, row.index); });

}  // namespace
}  // namespace sim_test
