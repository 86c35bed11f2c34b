#include "shell/internal/FPSCounter.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace {

// 60 frames a second, except for the frame lengths queued up.
class StallingClock final : public engine::FrameClock {
 public:
  double NextDelta() override {
    if (stalls.empty()) return 1.0 / 60;
    double d = stalls.front();
    stalls.pop_front();
    return d;
  }
  // Half a frame of offset after the first frame: on a perfectly even clock every period end
  // would fall exactly on a frame, and single-precision rounding would decide which period
  // that frame joins (readings of 58 or 62 at a steady 60).
  std::deque<double> stalls{1.0 / 60, 1.0 / 120};
};

struct FPSCounterTest : ::testing::Test {
  FPSCounter& Counter(bool show) {
    engine::GameObject& go = rt.CreateObject("Fps");
    text = &go.AddComponent<engine::Text>("untouched");
    FPSCounter& counter = go.AddComponent<FPSCounter>();
    counter.showFps = show;
    return counter;
  }
  // The rate after each frame that closed a period (the count starts over at 0 then).
  std::vector<int> Readings(FPSCounter& counter, int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      rt.RunFrame();
      if (counter.accumulatedFrames() == 0) out.push_back(counter.currentFps());
    }
    return out;
  }

  StallingClock clock;
  engine::ScriptedInput input;
  engine::Runtime rt{engine::RuntimeConfig{}, clock, input};
  engine::Text* text = nullptr;
};

TEST_F(FPSCounterTest, SteadySixtyFramesReadSixtyAndShowIt) {
  FPSCounter& counter = Counter(true);
  std::vector<int> readings = Readings(counter, 60 * 5);

  ASSERT_GE(readings.size(), 8u);
  // The first period also counts the frame that opened it; from then on each is 30 frames.
  for (size_t i = 1; i < readings.size(); ++i) EXPECT_EQ(readings[i], 60) << "period " << i;
  EXPECT_EQ(text->text, "Fps: 60");
}

TEST_F(FPSCounterTest, HiddenCounterCountsButNeverTouchesText) {
  engine::LogCapture log;
  FPSCounter& counter = Counter(false);
  rt.RunFrames(60 * 3);

  EXPECT_EQ(counter.currentFps(), 60);
  EXPECT_EQ(counter.text(), nullptr);
  EXPECT_EQ(text->text, "untouched");
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(FPSCounterTest, StallClosesSeveralPeriodsWithLowRatesUntilCaughtUp) {
  FPSCounter& counter = Counter(true);
  rt.RunFrames(60 * 2);
  ASSERT_EQ(counter.currentFps(), 60);
  float endBefore = counter.nextPeriod();

  clock.stalls = {1.6};  // one frame takes 1.6 s
  std::vector<int> readings = Readings(counter, 5);

  // The stalled frame closes the open period with the few frames it had; then each next frame
  // closes one more, with a single frame in it, until the period end passes real time again.
  ASSERT_EQ(readings.size(), 4u);
  EXPECT_LT(readings[0], 60);
  EXPECT_EQ(std::vector<int>(readings.begin() + 1, readings.end()), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(text->text, "Fps: 2");
  EXPECT_FLOAT_EQ(counter.nextPeriod(), endBefore + 4 * FPSCounter::fpsMeasurePeriod);
  EXPECT_EQ(counter.accumulatedFrames(), 1);  // caught up: counting a new period
}

TEST_F(FPSCounterTest, ShownWithoutTextLogsOnceAndKeepsCounting) {
  engine::LogCapture log;
  engine::GameObject& go = rt.CreateObject("Fps");
  FPSCounter& counter = go.AddComponent<FPSCounter>();
  counter.showFps = true;
  rt.RunFrames(60 * 2);

  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_EQ(counter.currentFps(), 60);
}

}  // namespace
