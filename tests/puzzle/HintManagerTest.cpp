#include "puzzle/HintManager.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/PuzzleHarness.h"

namespace {

using puzzle_test::Level;
using Tavro::Pathlet::EventManager;
using Clip = std::pair<double, double>;

constexpr double kStep = 1.0 / 60;  // one frame's share of a one-second fill
constexpr Clip kEmpty{0, 0};
constexpr Clip kFull{0, 1};

// The triangle's three-step solution, every step entered at its segment's start, counted in
// frames from the reward at 60 fps.
class HintManagerTimeline : public ::testing::Test {
 protected:
  HintManagerTimeline() {
    level.Frame();
    EventManager::InvokeDisplayHint();
  }
  void RunTo(int frame) {
    level.Frame(frame - frame_);
    frame_ = frame;
  }
  void ExpectClips(const std::vector<Clip>& clips) const {
    for (int k = 0; k < static_cast<int>(clips.size()); ++k) {
      EXPECT_NEAR(level.Clip(k).first, clips[k].first, 1e-6) << "segment " << k;
      EXPECT_NEAR(level.Clip(k).second, clips[k].second, 1e-6) << "segment " << k;
    }
  }
  // A button over the whole play area, as a panel's backdrop: presses reach no stroke.
  void CoverWithPanel() {
    engine::GameObject& panel = level.rt.CreateObject("Panel", level.sandbox.canvas());
    panel.AddComponent<engine::RectTransform>().StretchToParent();
    panel.AddComponent<engine::Image>();
    panel.AddComponent<engine::Button>();
  }

  Level level{"triangle"};
  int frame_ = 0;
};

TEST_F(HintManagerTimeline, StepsFillInOrderThenEmptyAndStartOver) {
  struct Row {
    int frame;
    std::vector<Clip> clips;
  };
  const Row rows[] = {
      {5, {kEmpty, kEmpty, kEmpty}},
      {6, {{0, kStep}, kEmpty, kEmpty}},  // 0.1 s after the reward
      {65, {{0, 0.9999997}, kEmpty, kEmpty}},
      {66, {kFull, kEmpty, kEmpty}},
      {72, {kFull, kEmpty, kEmpty}},
      {73, {kFull, {0, kStep}, kEmpty}},  // 0.1 s after the step before ended
      {140, {kFull, kFull, {0, kStep}}},
      {201, {kFull, kFull, kFull}},
      {230, {kFull, kFull, kFull}},
      {231, {kEmpty, kEmpty, kEmpty}},  // 0.5 s after the last step
      {260, {kEmpty, kEmpty, kEmpty}},
      {261, {{0, kStep}, kEmpty, kEmpty}},  // and 0.5 s later again from the first
  };
  for (const Row& row : rows) {
    RunTo(row.frame);
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    ExpectClips(row.clips);
    if (row.frame == 201) {
      EXPECT_EQ(level.hint().currentIndex, 3);
      // A demonstrated segment counts for nothing.
      EXPECT_EQ(level.FilledFlags(), std::vector<bool>({false, false, false}));
      EXPECT_EQ(level.Look(0), "basic");
    }
  }
}

TEST_F(HintManagerTimeline, PanelPausesWithoutWipingAndTheReleaseResumesTheStep) {
  RunTo(100);  // s1 is being filled
  EventManager::InvokeUiOpen(true);
  const Clip frozen = level.Clip(1);
  CoverWithPanel();
  level.Press({0, 0, 0});
  RunTo(200);
  ExpectClips({kFull, frozen, kEmpty});
  // The panel's close button answers the release before the hint sees it.
  EventManager::InvokeUiOpen(false);
  level.Release();  // seen in frame 201
  RunTo(260);
  ExpectClips({kFull, frozen, kEmpty});
  RunTo(261);  // 1 s after the release, at the interrupted step
  ExpectClips({kFull, {0, kStep}, kEmpty});
}

TEST_F(HintManagerTimeline, PressWipesAndTheReleaseRestartsAfterOneSecond) {
  for (bool onPanel : {false, true}) {
    SCOPED_TRACE(onPanel ? "press on a panel button" : "press on the drawing");
    RunTo(frame_ + 100);
    if (onPanel) CoverWithPanel();
    level.Press(level.On(2, 0.02));
    RunTo(frame_ + 1);
    // Wiped first, then the stroke (if the press began one) fills its own segment.
    ExpectClips({kEmpty, kEmpty});
    if (onPanel)
      ExpectClips({kEmpty, kEmpty, kEmpty});
    else
      EXPECT_NEAR(level.Clip(2).second, 0.02, 0.005);
    EXPECT_EQ(level.hint().currentIndex, 0);
    RunTo(frame_ + 60);
    ExpectClips({kEmpty, kEmpty});
    level.Release();
    RunTo(frame_ + 60);  // the release frame and 59 more
    ExpectClips({kEmpty});
    RunTo(frame_ + 1);
    ExpectClips({{0, kStep}});
  }
}

TEST_F(HintManagerTimeline, SecondRewardRestartsTheCurrentStep) {
  RunTo(100);
  const Clip partial = level.Clip(1);
  EventManager::InvokeDisplayHint();
  RunTo(105);
  ExpectClips({kFull, partial, kEmpty});
  RunTo(106);
  ExpectClips({kFull, {0, kStep}, kEmpty});
  EXPECT_EQ(level.hint().currentIndex, 1);
}

TEST_F(HintManagerTimeline, WinStopsTheHintAndLeavesTheDrawingFull) {
  RunTo(20);
  level.Stroke(0);
  level.Along(1, true);
  level.Along(2, true);
  ASSERT_EQ(level.signals.entries.back(), "onPathCompleted(true)");
  EXPECT_FALSE(level.hint().isToShowHint);
  level.Release();
  RunTo(frame_ + 200);
  ExpectClips({kFull, kFull, kFull});
  EXPECT_EQ(level.Look(0), "filled");
}

TEST_F(HintManagerTimeline, HidingTheLevelWipesAndShowingItStartsOver) {
  RunTo(100);
  level.sandbox.levelRoot()->SetActive(false);
  ExpectClips({kEmpty, kEmpty, kEmpty});
  level.sandbox.levelRoot()->SetActive(true);
  RunTo(105);
  ExpectClips({kEmpty});
  RunTo(106);
  ExpectClips({{0, kStep}});
}

// Entered at its end, a step fills back from 1.
TEST(HintManager, StepEnteredAtTheEndFillsTowardsTheStart) {
  Level level("junction_of_three");
  level.Frame();
  EventManager::InvokeDisplayHint();
  level.Frame(6);
  EXPECT_NEAR(level.Clip(1).first, 1 - kStep, 1e-6);
  EXPECT_EQ(level.Clip(1).second, 1);
}

TEST(HintManager, OneStepIsNoDemonstration) {
  Level level("triangle");
  nlohmann::json text = nlohmann::json::parse(puzzle_test::FixtureText("triangle"));
  text["solution"] = nlohmann::json::array({nlohmann::json::array({0, "from"})});
  ASSERT_TRUE(level.sandbox.LoadLevelText(text.dump(), "one_step.json"));
  level.Frame();
  EventManager::InvokeDisplayHint();
  level.Frame(120);
  EXPECT_FALSE(level.hint().isToShowHint);
  EXPECT_EQ(level.Clip(0), kEmpty);
}

}  // namespace
