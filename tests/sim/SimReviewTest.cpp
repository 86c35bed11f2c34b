// The review command: what the simulated in-app review service answers.
#include <gtest/gtest.h>

#include "SimHarness.h"
#include "frontends/sim/AppProcess.h"
#include "platform/review/SimulatedReview.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

// A process starts with the configured answer, and takes a new one at once.
TEST(SimReviewTest, AProcessAnswersAsConfiguredAndFromNowOn) {
  test_support::TempDir dir("pathlet-sim-review");
  sim::AppProcess::Config config;
  config.dataDirectory = dir.path();
  config.review = engine::ReviewAnswer::LaunchError;
  sim::AppProcess process(config);
  auto& review = process.runtime().Extension<engine::SimulatedReview>();
  EXPECT_EQ(review.answer(), engine::ReviewAnswer::LaunchError);
  EXPECT_FALSE(review.showsSheet()) << "the simulator's launches pass by themselves";
  process.SetReviewAnswer(engine::ReviewAnswer::RequestError);
  EXPECT_EQ(review.answer(), engine::ReviewAnswer::RequestError);
}

// Before a launch, during one and after a quit alike.
TEST(SimReviewTest, EveryAnswerIsTakenWhetherOrNotTheAppRuns) {
  const SimRun run = RunSim(
      "review request-error\nset-pref IsAlreadyLaunched 1\nlaunch\nframes 2\nreview ok\n"
      "quit\nreview launch-error\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.Of("error").empty());
}

}  // namespace
}  // namespace sim_test
