/*
 * Runs a guide along a spline frame by frame and checks where it ends up. Most tests share a rig
 * with a straight line, where the expected fraction is simply frames / 120 and can be worked out
 * by hand. They cover the three wrap modes, direct placement, running backwards and switching
 * following off. The remaining tests check that speed means world arc length per unit of scaled
 * game time, and that a spline without length holds the guide still.
 */
#include "platform/spline/SplineFollower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/spline/SplineComputer.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::SplineFollower;
using engine::Vec3;
using Wrap = SplineFollower::Wrap;

// A straight spline 4 units long from (0, 0) and a guide running it at 2 units a second, i.e.
// 1/120 of the spline a frame at 60 frames a second.
struct FollowerRig {
  explicit FollowerRig(Wrap wrap = Wrap::Default) {
    engine::Runtime::BuildScope build(t.rt);
    spline = &t.rt.CreateObject("Line").AddComponent<engine::SplineComputer>();
    spline->SetPoints({{0, 0}, {4, 0}});
    follower = &t.rt.CreateObject("Guide").AddComponent<SplineFollower>();
    follower->spline = spline;
    follower->followSpeed = 2;
    follower->wrapMode = wrap;
  }
  // Reads the guide's transform, not the follower's fraction, so tests can check that the object
  // really was placed.
  Vec3 Guide() const { return follower->transform().position(); }
  float X() const { return Guide().x; }

  TestRuntime t;
  engine::SplineComputer* spline = nullptr;
  SplineFollower* follower = nullptr;
};

// One row of the wrap table: the fraction expected after that many frames. With 150 frames the
// guide has run 150 / 120 = 1.25 lengths, which gives 1 for Default, 0.25 for Loop and 0.75 for
// PingPong.
struct WrapCase {
  Wrap wrap;
  int frames;
  double percent;
};

TEST(FollowerWrap, AtTheEndStopsLoopsOrTurnsBack) {
  for (const WrapCase& c :
       {WrapCase{Wrap::Default, 30, 0.25}, WrapCase{Wrap::Default, 150, 1},
        WrapCase{Wrap::Default, 400, 1}, WrapCase{Wrap::Loop, 150, 0.25},
        WrapCase{Wrap::Loop, 300, 0.5}, WrapCase{Wrap::PingPong, 150, 0.75},
        WrapCase{Wrap::PingPong, 240, 0}, WrapCase{Wrap::PingPong, 270, 0.25}}) {
    // A new rig for each row, because the frames of one row would otherwise add to the next.
    FollowerRig rig(c.wrap);
    rig.t.rt.RunFrames(c.frames);
    EXPECT_NEAR(rig.follower->GetPercent(), c.percent, 1e-5)
        << static_cast<int>(c.wrap) << " after " << c.frames;
    // The line starts at x = 0 and is 4 long, so x is four times the fraction.
    EXPECT_NEAR(rig.X(), 4 * c.percent, 1e-4);
  }
}

class FollowerRun : public ::testing::Test, protected FollowerRig {};

TEST_F(FollowerRun, PingPongKeepsItsWayBetweenFrames) {
  follower->wrapMode = Wrap::PingPong;
  t.rt.RunFrames(150);  // 1.25 spline lengths: on the way back
  double back = follower->GetPercent();
  t.rt.RunFrame();
  EXPECT_LT(follower->GetPercent(), back);
  // 150 + 1 + 119 = 270 frames in all, or 2.25 lengths.
  t.rt.RunFrames(119);  // 2.25: turned at the start, going forward again
  double forward = follower->GetPercent();
  t.rt.RunFrame();
  EXPECT_GT(follower->GetPercent(), forward);
}

TEST_F(FollowerRun, SetPercentMovesAtOnceAndFollowingCanBeSwitchedOff) {
  follower->SetPercent(0.6);
  EXPECT_NEAR(X(), 2.4f, 1e-5);  // no frame has run
  // SetPercent clamps: 1.7 gives 1 and -1 gives 0, with no wrapping round.
  follower->SetPercent(1.7);
  EXPECT_EQ(follower->GetPercent(), 1);
  follower->SetPercent(-1);
  EXPECT_EQ(follower->GetPercent(), 0);
  EXPECT_NEAR(X(), 0, 1e-6);

  follower->follow = false;
  // With following on, these 30 frames would have taken the guide to 0.25.
  t.rt.RunFrames(30);
  EXPECT_EQ(follower->GetPercent(), 0);
  // RebuildImmediate re-places the guide when the spline itself moved.
  spline->transform().SetLocalPosition({0, 3});
  // Needed because following is off: the fraction stays 0, but the point it stands for has moved
  // up by 3.
  follower->RebuildImmediate();
  EXPECT_NEAR(Guide().y, 3, 1e-6);
}

TEST_F(FollowerRun, NegativeSpeedRunsBackAndStopsAtTheStart) {
  follower->SetPercent(0.5);
  follower->followSpeed = -2;
  t.rt.RunFrames(30);
  EXPECT_NEAR(follower->GetPercent(), 0.25, 1e-5);
  // Another 60 frames would reach -0.25, so the guide has to stop at exactly 0.
  t.rt.RunFrames(60);
  EXPECT_EQ(follower->GetPercent(), 0);
}

// Speed is world units of arc per second of game time, on a curve in a scaled drawing.
TEST(FollowerSpeed, IsWorldArcLengthPerGameSecond) {
  TestRuntime t;
  engine::SplineComputer* spline;
  SplineFollower* follower;
  {
    engine::Runtime::BuildScope build(t.rt);
    engine::GameObject& drawing = t.rt.CreateObject("Drawing");
    drawing.transform().SetLocalScale({2, 2, 2});
    spline = &drawing.AddComponent<engine::SplineComputer>();
    spline->SetPoints({{0, 0}, {1, 1}, {2, 0}, {3, -1}, {4, 0}});
    follower = &t.rt.CreateObject("Guide").AddComponent<SplineFollower>();
    follower->spline = spline;
    follower->followSpeed = 1.5f;
  }
  t.rt.RunFrames(60);
  // The elapsed time is read back from the clock, so the check does not assume that 60 frames make
  // exactly one second.
  double elapsed = engine::Time::time();
  // The ends of the curve are 8 world units apart, so neither this run nor the next gets near the
  // end, where the distance would stop growing.
  EXPECT_NEAR(spline->CalculateLength(0, follower->GetPercent()), 1.5 * elapsed, 1e-4);
  Vec3 at = follower->transform().position();
  Vec3 expected = spline->EvaluatePosition(follower->GetPercent());
  EXPECT_NEAR(Vec3::Distance(at, expected), 0, 1e-5);

  engine::Time::SetTimeScale(0.5f);
  double before = spline->CalculateLength(0, follower->GetPercent());
  t.rt.RunFrames(60);
  // 60 frames are one second unscaled and half a second of game time: 1.5 * 0.5 = 0.75.
  EXPECT_NEAR(spline->CalculateLength(0, follower->GetPercent()) - before, 0.75, 1e-4);
}

TEST(FollowerSpeed, ZeroLengthSplineHoldsTheGuideOnItsPoint) {
  TestRuntime t;
  auto& spline = t.rt.CreateObject("Dot").AddComponent<engine::SplineComputer>();
  // One point gives a length of 0, so a distance cannot be turned into a fraction by dividing; the
  // fraction must stay 0 and the guide must still be placed on the point.
  spline.SetPoints({{2, 3}});
  auto& follower = t.rt.CreateObject("Guide").AddComponent<SplineFollower>();
  follower.spline = &spline;
  t.rt.RunFrames(5);
  EXPECT_EQ(follower.GetPercent(), 0);
  EXPECT_EQ(follower.transform().position(), (Vec3{2, 3}));
}

}  // namespace
}  // namespace platform_test
