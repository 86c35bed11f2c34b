#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/review/ReviewClient.h"
#include "platform/review/SimulatedReview.h"
#include "platform/review/internal/ReviewSheet.h"
#include "platform/ui/Button.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using engine::ReviewErrorCode;
using engine::ReviewOperation;

class ReviewServiceTest : public testing::Test {
 protected:
  ReviewServiceTest() { t.rt.RunFrame(); }  // the game asks from within a frame's work

  // Frames run until the operation is done; -1 when it is not done within a second.
  int FramesUntilDone(const ReviewOperation& operation) {
    // 60 frames make the second at 60 fps. The frame is run before the check, so a result of 12
    // means the operation was done after the twelfth frame, and the smallest result is 1.
    for (int frames = 1; frames <= 60; ++frames) {
      t.rt.RunFrame();
      if (operation.isDone()) return frames;
    }
    return -1;
  }
  // The path runs through the sheet's own hierarchy, so this works only while the sheet is up.
  engine::Button& SheetButton(const std::string& name) {
    engine::GameObject* object = t.rt.FindObject("reviewSheet/Backdrop/Panel/" + name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<engine::Button>();
  }

  test_support::TraceRecorder trace;  // before the runtime: it hears the runtime's last records
  engine::LogCapture logs;
  platform_test::TestRuntime t;
  // The runtime owns the service, so this reference needs t declared above it and must not be used
  // beyond it.
  engine::SimulatedReview& service = t.rt.Extension<engine::SimulatedReview>();
  engine::ReviewClient client;
};

struct AnswerCase {
  const char* name;
  engine::ReviewAnswer answer;
  ReviewErrorCode request, launch;
};
using test_support::PrintTo;  // the cases print by name

class ReviewAnswers : public ReviewServiceTest, public testing::WithParamInterface<AnswerCase> {};

// 0.2 s at 60 fps is 12 frames, for the request and for the launch; the answer in force when a
// step is asked for is the one it gets.
TEST_P(ReviewAnswers, EachStepCompletesAfterTheLatencyWithItsAnswer) {
  const AnswerCase& c = GetParam();
  service.SetAnswer(c.answer);
  const ReviewOperation request = client.RequestReviewFlow();
  service.SetAnswer(engine::ReviewAnswer::Ok);
  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(FramesUntilDone(request), 12);
  EXPECT_EQ(request.error(), c.request);
  ASSERT_EQ(request.result().empty(), c.request != ReviewErrorCode::NoError);
  if (c.request != ReviewErrorCode::NoError) {
    EXPECT_EQ(trace.Members("review").back()["outcome"], "ErrorRequestingFlow");
    return;
  }
  service.SetAnswer(c.answer);
  const ReviewOperation launch = client.LaunchReviewFlow(request.result());
  EXPECT_EQ(FramesUntilDone(launch), 12);
  EXPECT_EQ(launch.error(), c.launch);
  EXPECT_TRUE(launch.result().empty());
  std::vector<nlohmann::ordered_json> reviews = trace.Members("review");
  ASSERT_EQ(reviews.size(), 2u);
  EXPECT_EQ(reviews[0]["op"], "request");
  EXPECT_EQ(reviews[1]["op"], "launch");
  EXPECT_EQ(reviews[1]["outcome"], std::string(engine::ReviewErrorCodeName(c.launch)));
  EXPECT_EQ(reviews[1]["token"], reviews[0]["token"]);
  EXPECT_EQ(logs.CountErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReviewAnswers,
    testing::Values(AnswerCase{"Ok", engine::ReviewAnswer::Ok, ReviewErrorCode::NoError,
                               ReviewErrorCode::NoError},
                    AnswerCase{"RequestError", engine::ReviewAnswer::RequestError,
                               ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError},
                    AnswerCase{"LaunchError", engine::ReviewAnswer::LaunchError,
                               ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow}),
    test_support::ByName());

TEST(ReviewAnswerNamedTest, TheSimulatorsWords) {
  EXPECT_EQ(engine::ReviewAnswerNamed("ok"), engine::ReviewAnswer::Ok);
  EXPECT_EQ(engine::ReviewAnswerNamed("request-error"), engine::ReviewAnswer::RequestError);
  EXPECT_EQ(engine::ReviewAnswerNamed("launch-error"), engine::ReviewAnswer::LaunchError);
  // Matching is case-sensitive, and an unknown word gives no answer instead of falling back to a
  // default.
  EXPECT_EQ(engine::ReviewAnswerNamed("OK"), std::nullopt);
}

// A launch needs the info of a completed request, and takes it once.
TEST_F(ReviewServiceTest, ALaunchWithoutAFreshReviewInfoIsOneErrorLineAndAnInvalidRequest) {
  // A refused launch is done at once, without a frame being run.
  const ReviewOperation empty = client.LaunchReviewFlow({});
  EXPECT_TRUE(empty.isDone());
  EXPECT_EQ(empty.error(), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(logs.CountErrors(), 1);

  const ReviewOperation request = client.RequestReviewFlow();
  ASSERT_GT(FramesUntilDone(request), 0);
  const ReviewOperation first = client.LaunchReviewFlow(request.result());
  // The first launch is still pending here, so the info is used up when a launch is asked for, not
  // when it completes. The refusal leaves the first launch to finish normally.
  const ReviewOperation again = client.LaunchReviewFlow(request.result());
  EXPECT_EQ(again.error(), ReviewErrorCode::InvalidRequest);
  // The capture spans the whole test: one error from the empty launch and one from the repeated
  // one.
  EXPECT_EQ(logs.CountErrors(), 2);
  EXPECT_GT(FramesUntilDone(first), 0);
  EXPECT_EQ(first.error(), ReviewErrorCode::NoError);
  EXPECT_EQ(engine::ReviewErrorCodeName(ReviewErrorCode::InvalidRequest), "InvalidRequest");
}

// Each runtime has a service of its own: a new run starts from the default answer.
TEST(ReviewServicePerRuntimeTest, ANewRuntimeStartsAfresh) {
  {
    // The inner scope destroys this runtime before the next one is made, so a changed answer kept
    // outside the runtime would show up in the second.
    platform_test::TestRuntime first;
    first.rt.Extension<engine::SimulatedReview>().SetAnswer(engine::ReviewAnswer::LaunchError);
  }
  platform_test::TestRuntime second;
  EXPECT_EQ(second.rt.Extension<engine::SimulatedReview>().answer(), engine::ReviewAnswer::Ok);
}

struct SheetCase {
  const char* name;
  int star;  // tapped before the button; 0 for none
  const char* button;
  const char* sheet;  // the launch record's "sheet"
};
class ReviewSheetButtons : public ReviewServiceTest,
                           public testing::WithParamInterface<SheetCase> {};

// With the sheet, the launch waits for the player: either button ends it, without an error.
TEST_P(ReviewSheetButtons, EndTheLaunchAndTakeTheSheetAway) {
  const SheetCase& c = GetParam();
  service.SetShowsSheet(true);
  const ReviewOperation request = client.RequestReviewFlow();
  ASSERT_GT(FramesUntilDone(request), 0);
  const ReviewOperation launch = client.LaunchReviewFlow(request.result());
  EXPECT_EQ(FramesUntilDone(launch), -1);
  ASSERT_NE(service.sheet(), nullptr);
  engine::Button& submit = SheetButton("reviewSubmitBtn");
  EXPECT_FALSE(submit.Click()) << "no star chosen yet";
  if (c.star) {
    ASSERT_TRUE(SheetButton("reviewStar" + std::to_string(c.star)).Click());
  }
  EXPECT_EQ(service.sheet()->chosen(), c.star);
  ASSERT_TRUE(SheetButton(c.button).Click());
  EXPECT_TRUE(launch.isDone());
  EXPECT_EQ(launch.error(), ReviewErrorCode::NoError);
  std::vector<nlohmann::ordered_json> reviews = trace.Members("review");
  EXPECT_EQ(reviews.back()["sheet"], c.sheet);
  EXPECT_EQ(reviews.back().value("stars", 0), std::string(c.sheet) == "submitted" ? c.star : 0);
  t.rt.RunFrame();
  EXPECT_EQ(t.rt.FindObject("reviewSheet"), nullptr);
  EXPECT_EQ(service.sheet(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ReviewSheetButtons,
    testing::Values(SheetCase{"SubmitFourStars", 4, "reviewSubmitBtn", "submitted"},
                    SheetCase{"NotNowAfterAStar", 2, "reviewNotNowBtn", "not-now"},
                    SheetCase{"NotNowAtOnce", 0, "reviewNotNowBtn", "not-now"}),
    test_support::ByName());

// A failed launch shows no sheet: the store reports the error instead.
TEST_F(ReviewServiceTest, AFailedLaunchShowsNoSheet) {
  service.SetShowsSheet(true);
  const ReviewOperation request = client.RequestReviewFlow();
  ASSERT_GT(FramesUntilDone(request), 0);
  // Set after the request has completed, so the request succeeds and only the launch fails.
  service.SetAnswer(engine::ReviewAnswer::LaunchError);
  const ReviewOperation launch = client.LaunchReviewFlow(request.result());
  // The sheet setting is still on, yet the launch ends after the plain latency of 12 frames,
  // waiting for no button.
  EXPECT_EQ(FramesUntilDone(launch), 12);
  EXPECT_EQ(launch.error(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(service.sheet(), nullptr);
}

}  // namespace
