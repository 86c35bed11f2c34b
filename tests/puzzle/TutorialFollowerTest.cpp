#include "puzzle/TutorialFollower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineProjector.h"
#include "platform/spline/TubeGenerator.h"

namespace {

using Tavro::Pathlet::TutorialFollower;

// A tutorial view holding the guide: a straight 10-unit demonstration spline, so the fraction
// of the guide is its x / 10, and a tube authored empty.
struct TutorialFollowerTest : ::testing::Test {
  void Build(float speed, engine::SplineFollower::Wrap wrap) {
    engine::Runtime::BuildScope build(rt);
    engine::GameObject& splineObject = rt.CreateObject("Spline");
    auto& spline = splineObject.AddComponent<engine::SplineComputer>();
    spline.SetPoints({{0, 0, 0}, {10, 0, 0}});
    tube = &splineObject.AddComponent<engine::TubeGenerator>();
    tube->spline = &spline;
    tube->SetClipRange(0, 0);

    view = &rt.CreateObject("TutorialView");
    engine::GameObject& guide = rt.CreateObject("Guide", view);
    follower = &guide.AddComponent<engine::SplineFollower>();
    follower->spline = &spline;
    follower->followSpeed = speed;
    follower->wrapMode = wrap;
    projector = &guide.AddComponent<engine::SplineProjector>();
    projector->spline = &spline;
    projector->projectTarget = &guide.transform();

    tutorial = &view->AddComponent<TutorialFollower>();
    tutorial->splineFollower = follower;
    tutorial->splineProjector = projector;
    tutorial->tubeGenerator = tube;
  }
  float GuideX() const { return follower->transform().position().x; }

  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt{engine::RuntimeConfig{}, clock, input};
  engine::GameObject* view = nullptr;
  engine::SplineFollower* follower = nullptr;
  engine::SplineProjector* projector = nullptr;
  engine::TubeGenerator* tube = nullptr;
  TutorialFollower* tutorial = nullptr;
};

TEST_F(TutorialFollowerTest, EachShowingRestartsFromTheStartAtOnce) {
  Build(5, engine::SplineFollower::Wrap::Default);
  EXPECT_TRUE(tutorial->isTutorialStart);

  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    rt.RunFrames(60);
    ASSERT_GT(GuideX(), 4);
    EXPECT_NEAR(tube->clipTo(), 0.5, 0.02);

    view->SetActive(false);
    EXPECT_FALSE(tutorial->isTutorialStart);
    double kept = tube->clipTo();
    rt.RunFrames(10);
    EXPECT_EQ(tube->clipTo(), kept);  // hidden: the tube stays as it was

    view->SetActive(true);  // back at the start within this call, before any frame runs
    EXPECT_TRUE(tutorial->isTutorialStart);
    EXPECT_EQ(follower->GetPercent(), 0);
    EXPECT_EQ(GuideX(), 0);
  }
  EXPECT_EQ(tube->clipFrom(), 0);
}

TEST_F(TutorialFollowerTest, TubeEndFollowsTheGuideBackWhenItTurnsAround) {
  Build(20, engine::SplineFollower::Wrap::PingPong);  // end to end in half a second
  std::vector<double> clipTo;
  for (int i = 0; i < 50; ++i) {
    rt.RunFrame();
    clipTo.push_back(tube->clipTo());
    // At most a frame behind the guide, whichever order the two update in.
    EXPECT_NEAR(tube->clipTo(), follower->GetPercent(), 20.0 / 60 / 10 + 1e-6) << "frame " << i;
  }
  auto top = std::max_element(clipTo.begin(), clipTo.end());
  EXPECT_GT(*top, 0.95);
  EXPECT_LT(clipTo.back(), 0.4);  // shrank back with the guide
  EXPECT_TRUE(std::is_sorted(top, clipTo.end(), std::greater<>()));
  EXPECT_EQ(tube->clipFrom(), 0);
}

TEST_F(TutorialFollowerTest, StopKeepsTheTubeWhileTheGuideRunsOn) {
  Build(5, engine::SplineFollower::Wrap::Default);
  rt.RunFrames(30);
  tutorial->StopTutorial();
  double kept = tube->clipTo();
  rt.RunFrames(30);
  EXPECT_GT(follower->GetPercent(), kept + 0.2);
  EXPECT_EQ(tube->clipTo(), kept);
}

}  // namespace
