#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/internal/TweenManager.h"

namespace engine {
namespace {

// A component with plain fields to tween, so a test can see what the setter wrote and ASan can
// see any write after the component is freed.
class Gauge final : public Component {
 public:
  float value = 0;
  Color color{0, 0, 0, 1};
};

class TweenTest : public ::testing::Test {
 protected:
  // Each gauge gets an object of its own, so destroying one, or killing its tweens, leaves the
  // others alone.
  Gauge& NewGauge(float value = 0) {
    Gauge& gauge = rt_.CreateObject("Gauge").AddComponent<Gauge>();
    gauge.value = value;
    return gauge;
  }
  Transform& NewTransform() { return rt_.CreateObject("Node").transform(); }

  // Getter and setter hold a reference to the gauge, so they may run only while it lives. Passing
  // the gauge as the first argument as well ties the tween to it as its target, which is what lets
  // the tween stop when the component is destroyed.
  static Tween TweenValue(Gauge& gauge, float end, float duration) {
    return Tweens::To(
        gauge, [&gauge] { return gauge.value; }, [&gauge](float v) { gauge.value = v; }, end,
        duration);
  }

  // The number of frames run until done() first holds, or none within limit frames.
  std::optional<int> FramesUntil(const std::function<bool()>& done, int limit = 600) {
    // The condition is tested after each frame, so the result counts from 1 and a condition that
    // already held still costs one frame.
    for (int frame = 1; frame <= limit; ++frame) {
      rt_.RunFrame();
      if (done()) return frame;
    }
    return std::nullopt;
  }

  // The clock and the input come before the runtime because it is built with them; members are
  // destroyed in reverse, so the runtime also goes first.
  FixedStepClock clock_{60};
  ScriptedInput input_;
  Runtime rt_{RuntimeConfig{}, clock_, input_};
};

// ---- eases and curves -----------------------------------------------------------------------

float OutBounce(float t) {
  // Four pieces of the same parabola, shifted so that neighbours meet at 1. At t = 1/d the first
  // gives n/d² = 1, and the second gives n(0.5/d)² + 0.75 = 0.25 + 0.75 = 1. The later joins work
  // the same way, and so does the end at t = 1.
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [](float u, float top) { return n * u * u + top; };
  if (t < 1 / d) return arc(t, 0);
  if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
  return arc(t - 2.625f / d, 0.984375f);
}

// Textbook forms, written independently of the library, so that a wrong mapping shows.
struct EaseCase {
  Ease ease;
  // Shown by the trace when a check fails, since the loop over the cases would otherwise not tell
  // which ease it was.
  const char* name;
  std::function<float(float)> formula;
};

std::vector<EaseCase> EaseCases() {
  using std::cos, std::pow, std::sin, std::sqrt;
  constexpr float pi = std::numbers::pi_v<float>;
  // The constants shape the overshoot of the Back eases; the next two set the period of the
  // Elastic ones, with a longer period for the in-out form.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  constexpr float c4 = 2 * pi / 3, c5 = 2 * pi / 4.5f;
  // These three build a power ease for a given exponent. The inner lambda copies n because it is
  // called long after the factory has returned.
  auto in = [](int n) { return [n](float t) { return pow(t, n); }; };
  auto out = [](int n) { return [n](float t) { return 1 - pow(1 - t, n); }; };
  auto inOut = [](int n) {
    return [n](float t) {
      // The factor 2^(n-1) makes the halves meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 =
      // 0.125, and t = 0.75 gives 1 - 0.5² / 2 = 0.875, its mirror image.
      return t < 0.5f ? pow(2.f, n - 1) * pow(t, n) : 1 - pow(-2 * t + 2, n) / 2;
    };
  };
  return {
      {Ease::Linear, "Linear", [](float t) { return t; }},
      {Ease::InSine, "InSine", [=](float t) { return 1 - cos(t * pi / 2); }},
      {Ease::OutSine, "OutSine", [=](float t) { return sin(t * pi / 2); }},
      {Ease::InOutSine, "InOutSine", [=](float t) { return -(cos(pi * t) - 1) / 2; }},
      {Ease::InQuad, "InQuad", in(2)},
      {Ease::OutQuad, "OutQuad", out(2)},
      {Ease::InOutQuad, "InOutQuad", inOut(2)},
      {Ease::InCubic, "InCubic", in(3)},
      {Ease::OutCubic, "OutCubic", out(3)},
      {Ease::InOutCubic, "InOutCubic", inOut(3)},
      {Ease::InQuart, "InQuart", in(4)},
      {Ease::OutQuart, "OutQuart", out(4)},
      {Ease::InOutQuart, "InOutQuart", inOut(4)},
      {Ease::InQuint, "InQuint", in(5)},
      {Ease::OutQuint, "OutQuint", out(5)},
      {Ease::InOutQuint, "InOutQuint", inOut(5)},
      {Ease::InExpo, "InExpo", [](float t) { return pow(2.f, 10 * t - 10); }},
      {Ease::OutExpo, "OutExpo", [](float t) { return 1 - pow(2.f, -10 * t); }},
      {Ease::InOutExpo, "InOutExpo",
       [](float t) {
         // At t = 0.5 both exponents are 0, so either branch gives 1/2.
         return t < 0.5f ? pow(2.f, 20 * t - 10) / 2 : (2 - pow(2.f, -20 * t + 10)) / 2;
       }},
      {Ease::InCirc, "InCirc", [](float t) { return 1 - sqrt(1 - t * t); }},
      {Ease::OutCirc, "OutCirc", [](float t) { return sqrt(1 - (t - 1) * (t - 1)); }},
      {Ease::InOutCirc, "InOutCirc",
       [](float t) {
         return t < 0.5f ? (1 - sqrt(1 - 4 * t * t)) / 2
                         : (sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
       }},
      {Ease::InElastic, "InElastic",
       [=](float t) { return -pow(2.f, 10 * t - 10) * sin((10 * t - 10.75f) * c4); }},
      {Ease::OutElastic, "OutElastic",
       [=](float t) { return pow(2.f, -10 * t) * sin((10 * t - 0.75f) * c4) + 1; }},
      {Ease::InOutElastic, "InOutElastic",
       [=](float t) {
         // At t = 0.5 the sine's argument is -1.125 * c5 = -π/2, so the sine is -1 and both
         // branches give 0.5.
         return t < 0.5f ? -(pow(2.f, 20 * t - 10) * sin((20 * t - 11.125f) * c5)) / 2
                         : pow(2.f, -20 * t + 10) * sin((20 * t - 11.125f) * c5) / 2 + 1;
       }},
      {Ease::InBack, "InBack", [=](float t) { return c3 * t * t * t - c1 * t * t; }},
      {Ease::OutBack, "OutBack",
       [=](float t) { return 1 + c3 * pow(t - 1, 3) + c1 * pow(t - 1, 2); }},
      {Ease::InOutBack, "InOutBack",
       [=](float t) {
         return t < 0.5f ? (pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                         : (pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
       }},
      {Ease::InBounce, "InBounce", [](float t) { return 1 - OutBounce(1 - t); }},
      {Ease::OutBounce, "OutBounce", OutBounce},
      {Ease::InOutBounce, "InOutBounce",
       [](float t) {
         // Each half is a whole bounce squeezed into half the time and half the height: the first
         // played backwards and upside down, the second forwards from 0.5.
         return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
       }},
  };
}

TEST(TweenEase, EveryEaseFollowsItsFormulaAndHitsBothEndsExactly) {
  for (const EaseCase& c : EaseCases()) {
    SCOPED_TRACE(c.name);
    // One sample in each half and one on the join, where the in-out forms change branch.
    for (float t : {0.2f, 0.5f, 0.7f}) EXPECT_NEAR(EvaluateEase(c.ease, t), c.formula(t), 1e-4);
    // The ends are compared with constants, not with the formula, because some formulas miss them:
    // InExpo gives 2^-10 at 0, not 0. Progress outside 0 to 1 must give the end values too.
    EXPECT_EQ(EvaluateEase(c.ease, 0), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 1), 1.f);
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.f);
  }
}

TEST_F(TweenTest, EasedTweenIsOnItsCurveHalfwayAndExactlyAtTheEndWhenDone) {
  struct Case {
    std::optional<Ease> ease;  // none: the default
    float half;                // fraction at half time
  };
  // With no ease set the half value is 0.75, the same as OutQuad: 1 - 0.5² = 0.75. OutBack is
  // already past its end at half time: 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975.
  for (const Case& c : {Case{std::nullopt, 0.75f}, Case{Ease::Linear, 0.5f},
                        Case{Ease::InCubic, 0.125f}, Case{Ease::OutBack, 1.0876975f}}) {
    SCOPED_TRACE(c.half);
    Gauge& gauge = NewGauge(2);
    Tween tween = TweenValue(gauge, 12, 1);
    if (c.ease) tween.SetEase(*c.ease);
    bool completed = false;
    tween.OnComplete([&] { completed = true; });
    rt_.RunFrames(30);
    // The tween covers 10 units from 2, so a fraction of 0.75 is 9.5.
    EXPECT_NEAR(gauge.value, 2 + 10 * c.half, 1e-3);
    // Frame 59 of 60: the callback must not come a frame early.
    rt_.RunFrames(29);
    EXPECT_FALSE(completed);
    rt_.RunFrame();
    EXPECT_TRUE(completed);
    // Compared exactly: the last step has to land on the end value itself, without the rounding of
    // an interpolation.
    EXPECT_EQ(gauge.value, 12.f);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST(TweenCurve, HermiteBetweenKeysAndClampedOutside) {
  AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
  // The line climbs 4 in 2 units of time from 1, so 0.5 gives 1 + 2 * 0.5 = 2.
  EXPECT_NEAR(line.Evaluate(0.5f), 2, 1e-5);
  EXPECT_NEAR(line.Evaluate(1.5f), 4, 1e-5);
  EXPECT_EQ(line.Evaluate(-1), 1);
  EXPECT_EQ(line.Evaluate(3), 5);

  // Flat tangents: the smoothstep 3s² - 2s³.
  AnimationCurve easeInOut = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(easeInOut.Evaluate(0.25f), 0.15625f, 1e-6);
  EXPECT_NEAR(easeInOut.Evaluate(0.5f), 0.5f, 1e-6);

  // Keys given out of order are sorted; an infinite tangent holds the left key's value.
  AnimationCurve stepped{{2, 10}, {0, 0, 0, INFINITY}, {1, 4}};
  EXPECT_EQ(stepped.keys().front().time, 0);
  EXPECT_EQ(stepped.lastKeyTime(), 2);
  EXPECT_EQ(stepped.Evaluate(0.9f), 0);
  EXPECT_NEAR(stepped.Evaluate(1.5f), 7, 1e-5);  // flat tangents: halfway is halfway

  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);

  // The capture has to exist before the curve is built, because the error is logged during
  // construction. The key whose time is not a number is left out and the two good ones stay.
  LogCapture log;
  AnimationCurve withNan{{NAN, 3}, {0, 1}, {1, 2}};
  EXPECT_EQ(withNan.length(), 2);
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(TweenTest, CurveIsSampledAtProgressTimesLastKeyTimeAndMayOvershoot) {
  // Runs to 1.2 at time 1 and settles to 1 at time 2: halfway through the tween is key time 1.
  AnimationCurve overshoot{{0, 0, 2.4f, 2.4f}, {1, 1.2f, 0, 0}, {2, 1, 0, 0}};
  Gauge& gauge = NewGauge(0);
  TweenValue(gauge, 10, 1).SetEase(overshoot);
  rt_.RunFrames(30);
  // Progress 0.5 times the last key time 2 is key time 1, where the curve is 1.2; the value goes
  // past its end of 10 to 12.
  EXPECT_NEAR(gauge.value, 12, 1e-3);
  rt_.RunFrames(15);
  // Three quarters of the way is key time 1.5, midway between 1.2 and 1 with flat tangents, so
  // about 11.
  EXPECT_NEAR(gauge.value, 10 * overshoot.Evaluate(1.5f), 1e-3);
  rt_.RunFrames(15);
  EXPECT_EQ(gauge.value, 10);
}

// ---- timing ---------------------------------------------------------------------------------

TEST_F(TweenTest, CompletesOnTheFrameElapsedReachesDurationAfterTheDelay) {
  struct Case {
    float duration, delay;
    int frame;  // frame on which OnComplete runs
  };
  // The frame is (delay + duration) * 60, and at least 1: 0.25 + 0.1 s is 21 frames. A zero or
  // negative duration completes on the first frame. Each case starts its tween after the frames of
  // the case before, so the count is relative to that moment.
  for (const Case& c : {Case{0.5f, 0, 30}, Case{1 / 3.f, 0, 20}, Case{0, 0, 1}, Case{-1, 0, 1},
                        Case{0.5f, 0.5f, 60}, Case{0.25f, 0.1f, 21}}) {
    SCOPED_TRACE(testing::Message() << c.duration << " after " << c.delay);
    Gauge& gauge = NewGauge(0);
    bool completed = false;
    TweenValue(gauge, 1, c.duration).SetDelay(c.delay).OnComplete([&] { completed = true; });
    EXPECT_EQ(FramesUntil([&] { return completed; }), c.frame);
    EXPECT_EQ(gauge.value, 1);
  }
}

TEST_F(TweenTest, DelayLeavesThePropertyAloneUntilItEnds) {
  Gauge& gauge = NewGauge(4);
  TweenValue(gauge, 8, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  rt_.RunFrames(20);
  EXPECT_EQ(gauge.value, 4);
  gauge.value = 6;  // the start is read when the delay is over, not when the tween is made
  // Ten frames finish the half-second delay and 15 more are half of the duration: halfway from 6
  // to 8 is 7. A start read at creation would have given 6.
  rt_.RunFrames(10 + 15);
  EXPECT_NEAR(gauge.value, 7, 1e-3);
}

// Runs a callback from inside a component's update, on the fifth frame only, so that a tween is
// made in mid-frame and not between frames. The callback has to be set before that frame, since
// calling an empty std::function throws.
class MakesTweenInUpdate final : public Component {
 public:
  std::function<void()> make;

 protected:
  void Update() override {
    if (Time::frameCount() == 5) make();
  }
};

TEST_F(TweenTest, CountingStartsAtTheEndOfTheFrameTheTweenWasMadeIn) {
  Gauge& gauge = NewGauge(0);
  std::int64_t completedOn = 0;
  auto& maker = rt_.CreateObject("Maker").AddComponent<MakesTweenInUpdate>();
  maker.make = [&] {
    TweenValue(gauge, 1, 0.5f).OnComplete([&] { completedOn = Time::frameCount(); });
  };
  rt_.RunFrames(5);
  EXPECT_EQ(gauge.value, 0);  // not advanced in the frame it was made in
  rt_.RunFrames(40);
  // Made in frame 5, the tween takes its first step in frame 6, and 0.5 s is 30 steps: 5 + 30 =
  // 35.
  EXPECT_EQ(completedOn, 35);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  Gauge& scaled = NewGauge(0);
  Gauge& unscaled = NewGauge(0);
  TweenValue(scaled, 1, 1).SetEase(Ease::Linear);
  // The true argument makes this tween run on unscaled time.
  TweenValue(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  rt_.RunFrames(15);
  Time::SetTimeScale(0);
  // With the first 15 this makes 60 frames, a full second for the unscaled tween, while the scaled
  // one stays at the quarter it had reached.
  rt_.RunFrames(45);
  EXPECT_NEAR(scaled.value, 0.25f, 1e-4);
  EXPECT_EQ(unscaled.value, 1);
  Time::SetTimeScale(1);
  // 15 + 44 = 59 scaled frames, one short of the end; the frozen frames must not count.
  rt_.RunFrames(44);
  EXPECT_LT(scaled.value, 1);
  rt_.RunFrame();
  EXPECT_EQ(scaled.value, 1);
}

// ---- from and relative ----------------------------------------------------------------------

TEST_F(TweenTest, FromIsWrittenAtOnceAndTweenRunsFromThere) {
  Transform& node = NewTransform();
  // The starting value is written by the call itself, even though a delay follows, so the node
  // never shows its old scale while it waits.
  Tweens::DOScale(node, 2.f, 1).From(0.f).SetDelay(0.5f).SetEase(Ease::Linear);
  EXPECT_EQ(node.localScale(), Vec3(0, 0, 0));  // before any frame
  rt_.RunFrames(29);
  EXPECT_EQ(node.localScale(), Vec3(0, 0, 0));
  // Frame 60: the delay took 30 frames, and 30 more are half of the one-second run from 0 to 2.
  rt_.RunFrames(31);
  EXPECT_NEAR(node.localScale().y, 1, 1e-4);
  rt_.RunFrames(30);
  EXPECT_EQ(node.localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, FromOfTheWrongKindIsAnErrorAndChangesNothing) {
  LogCapture log;
  Gauge& gauge = NewGauge(3);
  // A colour cannot start a float tween. The call logs one error and the tween carries on as if it
  // had not been made.
  Tween tween = TweenValue(gauge, 5, 1).From(Color{1, 0, 0, 1});
  EXPECT_EQ(gauge.value, 3);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, RelativeEndIsStartPlusValueWithTheStartTakenAfterTheDelay) {
  Gauge& gauge = NewGauge(5);
  TweenValue(gauge, 3, 0.5f).SetRelative().SetDelay(0.25f);
  rt_.RunFrames(10);
  // Changed while the 15-frame delay still runs. The end becomes 10 + 3 = 13; a start taken at
  // creation would give 8.
  gauge.value = 10;
  rt_.RunFrames(5 + 30);
  EXPECT_EQ(gauge.value, 13);

  Transform& node = NewTransform();
  node.SetLocalPosition({1, 2, 3});
  Tweens::DOLocalMove(node, {1, -1, 0}, 0.5f).SetRelative();
  rt_.RunFrames(30);
  EXPECT_EQ(node.localPosition(), Vec3(2, 1, 3));
}

TEST_F(TweenTest, ColourAndWorldPositionTweens) {
  Gauge& gauge = NewGauge();
  Tweens::To(
      gauge, [&] { return gauge.color; }, [&](Color c) { gauge.color = c; }, Color{1, 0.5f, 0, 0},
      1)
      .SetEase(Ease::Linear);
  GameObject& parent = rt_.CreateObject("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  Transform& child = rt_.CreateObject("Child", &parent).transform();
  // The target is in world space. Under a parent at (10, 0) with scale 2, (14, 4) is the local
  // point (2, 2).
  Tweens::DOMove(child, {14, 4, 0}, 1);
  rt_.RunFrames(30);
  EXPECT_NEAR(gauge.color.r, 0.5f, 1e-4);
  EXPECT_NEAR(gauge.color.g, 0.25f, 1e-4);
  EXPECT_NEAR(gauge.color.a, 0.5f, 1e-4);
  rt_.RunFrames(30);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(gauge.color, (Color{1, 0.5f, 0, 0}));
  EXPECT_NEAR(child.position().x, 14, 1e-4);
  EXPECT_NEAR(child.localPosition().y, 2, 1e-4);
}

// ---- rotation -------------------------------------------------------------------------------

TEST_F(TweenTest, RotationGoesTheWayItsModeSays) {
  struct Case {
    // A relative value is an amount to turn by, otherwise it is the angle to reach.
    float from, value;
    bool relative;
    RotateMode mode;
    float low, high;  // every angle on the way stays within these
    float half, end;
  };
  // Fast takes the shorter way round: 350 to 10 climbs 20 degrees through 360, and a turn by 270
  // becomes one by -90. FastBeyond360 takes the numbers as they are, so 350 to 10 runs down
  // through 180 and 720 makes two full turns.
  const Case cases[] = {
      {350, 20, true, RotateMode::Fast, 350, 370, 360, 370},
      {350, 10, false, RotateMode::Fast, 350, 370, 360, 10},
      {10, 350, false, RotateMode::Fast, -10, 10, 0, 350},
      {0, 270, true, RotateMode::Fast, -90, 0, -45, -90},
      {350, 10, false, RotateMode::FastBeyond360, 10, 350, 180, 10},
      {0, 720, true, RotateMode::FastBeyond360, 0, 720, 360, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.relative ? " by " : " to ") << c.value);
    Transform& node = NewTransform();
    node.SetLocalRotation(c.from);
    Tween tween = Tweens::DOLocalRotate(node, c.value, 1, c.mode)
                      .SetRelative(c.relative)
                      .SetEase(Ease::Linear);
    // The range is checked on the frames before the last only. An absolute Fast turn ends by
    // writing the requested angle, so 350 to 10 approaches 370 and then reads 10, which is the
    // same direction but outside the range.
    for (int frame = 1; frame <= 59; ++frame) {
      rt_.RunFrame();
      EXPECT_GE(node.localRotation(), c.low - 1e-3);
      EXPECT_LE(node.localRotation(), c.high + 1e-3);
      if (frame == 30) {
        EXPECT_NEAR(node.localRotation(), c.half, 1e-2);
      }
    }
    rt_.RunFrame();
    EXPECT_EQ(node.localRotation(), c.end);
  }
}

// ---- killing and lifetime -------------------------------------------------------------------

TEST_F(TweenTest, KillByTargetStopsItsTweensWhereTheyAreAndLeavesOthers) {
  Transform& a = NewTransform();
  Transform& b = NewTransform();
  int completions = 0;
  Tweens::DOLocalMove(a, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tweens::DOScale(a, 3.f, 1).OnComplete([&] { ++completions; });
  Tweens::DOLocalMove(b, {0, 10, 0}, 1).OnComplete([&] { ++completions; });
  bool called = false;
  // This call has no target, so killing the tweens of a must leave it running.
  Tweens::DelayedCall(1, [&] { called = true; });
  rt_.RunFrames(30);

  // The result is the number of tweens killed: the move and the scale.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(Tweens::IsTweening(b));
  Vec3 stoppedAt = a.localPosition();
  EXPECT_NEAR(stoppedAt.x, 5, 1e-3);
  // Long enough for b and the delayed call to finish, and for a to move if one of its tweens had
  // survived.
  rt_.RunFrames(60);
  EXPECT_EQ(a.localPosition(), stoppedAt);
  EXPECT_EQ(completions, 1);  // b's only
  EXPECT_EQ(b.localPosition(), Vec3(0, 10, 0));
  EXPECT_TRUE(called);
  EXPECT_EQ(Tweens::Kill(a), 0);
  EXPECT_EQ(TweenManager::Of(rt_).activeCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
  Transform& node = NewTransform();
  node.SetLocalPosition({1, 0, 0});
  int completions = 0;
  Tweens::DOLocalMove(node, {2, 0, 0}, 1).SetRelative().SetDelay(1).OnComplete([&] {
    ++completions;
  });
  Tween scale = Tweens::DOScale(node, 4.f, 1);
  rt_.RunFrames(10);
  scale.Kill(true);
  EXPECT_EQ(node.localScale(), Vec3(4, 4, 4));
  // The scale tween has already gone, so only the move is counted. Completing it must still take
  // the start and add the relative value: (1, 0, 0) + (2, 0, 0).
  EXPECT_EQ(Tweens::Kill(node, true), 1);  // still in its delay
  EXPECT_EQ(node.localPosition(), Vec3(3, 0, 0));
  EXPECT_EQ(completions, 1);
  // The move would have ended by itself within these frames; its callback must not run a second
  // time.
  rt_.RunFrames(120);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsWithoutTouchingIt) {
  Gauge& gauge = NewGauge();
  Transform& node = NewTransform();
  GameObject& keeper = rt_.CreateObject("Keeper");
  Gauge& kept = keeper.AddComponent<Gauge>();
  int completions = 0;
  Tween onGauge = TweenValue(gauge, 1, 1).OnComplete([&] { ++completions; });
  Tween onNode = Tweens::DOLocalMove(node, {5, 5, 0}, 1).OnComplete([&] { ++completions; });
  Tween onKept = TweenValue(kept, 1, 1).OnComplete([&] { ++completions; });
  rt_.RunFrames(10);
  Destroy(gauge.gameObject());
  Destroy(node.gameObject());
  Destroy(kept);       // the component only: its object lives on
  rt_.RunFrames(120);  // freed at the end of the first; ASan catches any later write
  EXPECT_FALSE(onGauge.IsActive());
  EXPECT_FALSE(onNode.IsActive());
  EXPECT_FALSE(onKept.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::Of(rt_).activeCount(), 0);

  // A handle does nothing once its tween has gone; neither does completing it.
  onGauge.Kill(true);
  // On a live tween From writes at once, so here it would write to a freed gauge if the handle did
  // not ignore it.
  onGauge.SetDelay(1).From(2.f).OnComplete([&] { ++completions; });
  EXPECT_EQ(completions, 0);
}

TEST(TweenHandle, OutlivesItsRuntime) {
  // Declared outside the block so that the handle is still there after the runtime and its tweens
  // have been destroyed.
  Tween tween;
  {
    FixedStepClock clock(60);
    ScriptedInput input;
    Runtime rt(RuntimeConfig{}, clock, input);
    tween = Tweens::DelayedCall(1, [] {});
    EXPECT_TRUE(tween.IsActive());
  }
  EXPECT_FALSE(tween.IsActive());
  tween.Kill(true);
  // A handle that never had a tween behaves like one whose tween is gone.
  EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, UnusableArgumentsAreAnErrorAndMakeNoTween) {
  LogCapture log;
  Gauge& gauge = NewGauge();
  EXPECT_FALSE(Tweens::To(
                   gauge, std::function<float()>{}, [](float) {}, 1, 1)
                   .IsActive());
  EXPECT_FALSE(Tweens::DelayedCall(1, nullptr).IsActive());
  // One error for each refused call.
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_EQ(TweenManager::Of(rt_).activeCount(), 0);
}

// ---- delayed calls --------------------------------------------------------------------------

TEST_F(TweenTest, DelayedCallIgnoresTheTimeScaleUnlessAskedAndCanBeKilled) {
  Time::SetTimeScale(0);
  int unscaled = 0, scaled = 0, killed = 0, completed = 0;
  Tweens::DelayedCall(1, [&] { ++unscaled; });
  // Passing false makes the call follow the time scale, so it waits for as long as the scale is 0.
  Tweens::DelayedCall(
      1, [&] { ++scaled; }, false);
  Tween toKill = Tweens::DelayedCall(0.5f, [&] { ++killed; });
  Tween toComplete = Tweens::DelayedCall(5, [&] { ++completed; });
  rt_.RunFrames(10);
  toKill.Kill();
  // Completing a delayed call runs its function at once, long before its 5 seconds are up.
  toComplete.Kill(true);
  EXPECT_EQ(completed, 1);
  // 10 + 49 = 59 frames, one short of a second.
  rt_.RunFrames(49);
  EXPECT_EQ(unscaled, 0);
  rt_.RunFrame();
  EXPECT_EQ(unscaled, 1);
  rt_.RunFrames(120);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(killed, 0);
  EXPECT_EQ(completed, 1);
  Time::SetTimeScale(1);
  // No time passed for the scaled call while frozen, so it needs the whole second now.
  rt_.RunFrames(60);
  EXPECT_EQ(scaled, 1);
}

// ---- callbacks that change the tweens -------------------------------------------------------

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensWhileTheyAdvance) {
  Gauge& first = NewGauge();
  Gauge& second = NewGauge();
  Gauge& third = NewGauge();
  int secondDone = 0, made = 0;
  std::vector<Tween> spawned;
  // Declared ahead of the first tween because that tween's callback refers to it, though it is
  // filled in only afterwards.
  Tween secondTween;

  // first ends on the same frame as second, is advanced before it, and kills it, then makes
  // enough tweens to move the manager's storage while it is being walked.
  TweenValue(first, 1, 0.5f).OnComplete([&] {
    secondTween.Kill();
    for (int i = 0; i < 200; ++i)
      spawned.push_back(TweenValue(third, 1, 0.5f).OnComplete([&] { ++made; }));
  });
  secondTween = TweenValue(second, 1, 0.5f).OnComplete([&] { ++secondDone; });
  rt_.RunFrames(29);
  float secondBefore = second.value;
  rt_.RunFrame();
  EXPECT_EQ(first.value, 1);
  EXPECT_EQ(second.value, secondBefore);  // killed before its last step
  EXPECT_EQ(secondDone, 0);
  EXPECT_EQ(third.value, 0);  // made this frame: first step next frame
  // All 200 have the same duration and started together, so they end on the same frame.
  rt_.RunFrames(30);
  EXPECT_EQ(made, 200);
  EXPECT_EQ(third.value, 1);

  // A setter that kills its own tween, and an OnComplete that completes its target's others.
  Gauge& gauge = NewGauge();
  Tween self;
  self = Tweens::To(
      gauge, [&] { return gauge.value; },
      [&](float v) {
        gauge.value = v;
        // The handle is assigned before any frame runs, so the setter finds its own tween in it.
        if (v > 0.5f) self.Kill();
      },
      1, 1);
  Transform& node = NewTransform();
  int nodeDone = 0;
  // The move ends after 6 frames. Inside its callback it no longer counts as a tween of the node,
  // so Kill finds just the scale, jumps it to its end and runs its callback, which brings nodeDone
  // to 2.
  Tweens::DOLocalMove(node, {1, 0, 0}, 0.1f).OnComplete([&] {
    ++nodeDone;
    EXPECT_EQ(Tweens::Kill(node, true), 1);
  });
  Tweens::DOScale(node, 2.f, 1).OnComplete([&] { ++nodeDone; });
  rt_.RunFrames(120);
  EXPECT_GT(gauge.value, 0.5f);
  EXPECT_LT(gauge.value, 1);
  EXPECT_EQ(nodeDone, 2);
  EXPECT_EQ(node.localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(TweenManager::Of(rt_).activeCount(), 0);
}

}  // namespace
}  // namespace engine
