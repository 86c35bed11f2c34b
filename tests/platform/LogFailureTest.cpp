// Failure lines: written whatever the log switch says, once per kind until that kind recovers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/CaseName.h"

namespace {

// A step of a run: a failure of the kind (its text is "<kind> <n>", n counting the steps), or,
// with recover set, the kind's success.
struct FailureStep {
  const char* kind;
  bool recover = false;
};

struct FailureCase {
  const char* name;
  bool logEnabled;
  std::vector<FailureStep> steps;
  std::vector<std::string> written;  // the lines the sinks saw, in order
};

using test_support::PrintTo;  // the cases print by name

class LogFailure : public testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override { engine::Log::ResetFailures(); }
  void TearDown() override {
    engine::Log::SetEnabled(wasEnabled_);
    engine::Log::ResetFailures();
  }

 private:
  bool wasEnabled_ = engine::Log::IsEnabled();
};

TEST_P(LogFailure, WritesOneLinePerKindUntilItRecovers) {
  engine::LogCapture capture;
  engine::Log::SetEnabled(GetParam().logEnabled);
  int n = 0;
  for (const FailureStep& step : GetParam().steps) {
    ++n;
    if (step.recover)
      engine::Log::Recovered(step.kind);
    else
      engine::Log::Failure(step.kind, std::string(step.kind) + " " + std::to_string(n));
  }
  std::vector<std::string> written;
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
    written.push_back(line.text);
  }
  EXPECT_EQ(written, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogFailure,
    testing::Values(
        FailureCase{"logOff", false, {{"disk"}}, {"disk 1"}},
        FailureCase{"logOn", true, {{"disk"}}, {"disk 1"}},
        FailureCase{"repeatedIsOneLine", false, {{"disk"}, {"disk"}, {"disk"}}, {"disk 1"}},
        FailureCase{"successRearms",
                    false,
                    {{"disk"}, {"disk"}, {"disk", true}, {"disk"}, {"disk"}},
                    {"disk 1", "disk 4"}},
        FailureCase{
            "recoveredWithoutFailureIsNothing", false, {{"disk", true}, {"disk"}}, {"disk 2"}},
        FailureCase{"kindsAreIndependent",
                    false,
                    {{"disk"}, {"shot"}, {"disk"}, {"shot", true}, {"shot"}, {"disk"}},
                    {"disk 1", "shot 2", "shot 5"}},
        FailureCase{"aKindIsItsWholeName",
                    false,
                    {{"disk"}, {"disk2"}, {"dis"}},
                    {"disk 1", "disk2 2", "dis 3"}}),
    test_support::ByName());

// The switch still silences ordinary lines; only failures get through.
TEST(LogFailureSwitch, OrdinaryLinesStaySilentWhileOff) {
  const bool wasEnabled = engine::Log::IsEnabled();
  engine::Log::ResetFailures();
  engine::LogCapture capture;
  engine::Log::SetEnabled(false);
  engine::Log::Error("an ordinary error");
  engine::Log::Info("an ordinary line");
  EXPECT_TRUE(engine::Log::Failure("disk", "the save failed"));
  EXPECT_FALSE(engine::Log::Failure("disk", "the save failed again"));
  engine::Log::SetEnabled(wasEnabled);
  engine::Log::ResetFailures();
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text, "the save failed");
}

}  // namespace
