#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "ads/AdRig.h"
#include "flow/Hint.h"
#include "flow/LevelComplete.h"
#include "flow/NoAd.h"
#include "flow/PrefsHandler.h"
#include "flow/SkipButton.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/sdk/Vibration.h"
#include "platform/sdk/internal/RecordingVibration.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "puzzle/EventManager.h"
#include "support/CaseName.h"

namespace {

using ads_test::AdOp;
using ads_test::AdRig;
using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::Hint;
using Tavro::Pathlet::LevelComplete;
using Tavro::Pathlet::NoAd;
using Tavro::Pathlet::PrefsHandler;
using Tavro::Pathlet::SkipButton;

// A button object with its attention animation switched off, as the scene authors it.
template <class Aid>
Aid& MakeAid(AdRig& rig, const char* name) {
  engine::GameObject& object = rig.t.rt.CreateObject(name);
  object.AddComponent<engine::Button>();
  auto& pulse = object.AddComponent<engine::Animator>();
  pulse.SetEnabled(false);
  Aid& aid = object.AddComponent<Aid>();
  // The animator is handed over only after AddComponent returns, so an Aid type needs a public
  // hintAnimator and must not depend on it while being added.
  aid.hintAnimator = &pulse;
  return aid;
}

struct ThresholdCase {
  const char* name;
  int threshold;
  // Includes the failure that switches the animation on, so 1 means the very first one.
  int failuresBeforeOn;
};
using test_support::PrintTo;  // the cases print by name

class AttentionAnimation : public testing::TestWithParam<ThresholdCase> {};

// The animation comes on at the threshold and stays on; the count stops there.
TEST_P(AttentionAnimation, ComesOnAtTheThreshold) {
  const ThresholdCase& c = GetParam();
  AdRig rig;
  Hint& hint = MakeAid<Hint>(rig, "hintBtn");
  SkipButton& skip = MakeAid<SkipButton>(rig, "skipBtn");
  hint.hintOnLevelFail = c.threshold;
  // Counting from 1 sends one failure fewer than needed: four when the fifth should trigger, none
  // when the first should.
  for (int i = 1; i < c.failuresBeforeOn; ++i) EventManager::InvokeLevelFail();
  EXPECT_FALSE(hint.hintAnimator->enabled());
  EventManager::InvokeLevelFail();
  EXPECT_TRUE(hint.hintAnimator->enabled());
  for (int i = 0; i < 3; ++i) EventManager::InvokeLevelFail();
  EXPECT_EQ(hint.currentFailCounter, c.failuresBeforeOn);
  // The skip button hears the same failures but has its own limit of ten. The totals here are 8, 4
  // and 4, so it stays off in these cases.
  EXPECT_EQ(skip.hintAnimator->enabled(), c.failuresBeforeOn + 3 >= 10);
}

// A threshold of 0 still takes one failure, since the animation is off until a failure arrives,
// and the counter then stops at 1.
INSTANTIATE_TEST_SUITE_P(Cases, AttentionAnimation,
                         testing::Values(ThresholdCase{"Default", 5, 5}, ThresholdCase{"One", 1, 1},
                                         ThresholdCase{"Zero", 0, 1}),
                         test_support::ByName());

TEST(RewardButtonsTest, SkipAnimationAtTheTenthFailure) {
  AdRig rig;
  SkipButton& skip = MakeAid<SkipButton>(rig, "skipBtn");
  for (int i = 0; i < 9; ++i) EventManager::InvokeLevelFail();
  EXPECT_FALSE(skip.hintAnimator->enabled());
  EventManager::InvokeLevelFail();
  EXPECT_TRUE(skip.hintAnimator->enabled());
}

// Hint then skip before any ad shows: the reward that comes skips the level.
TEST(RewardButtonsTest, HintThenSkipLeavesTheSkipToBePaid) {
  AdRig rig;
  rig.Run(1);
  Hint& hint = MakeAid<Hint>(rig, "hintBtn");
  SkipButton& skip = MakeAid<SkipButton>(rig, "skipBtn");
  hint.gameObject().GetComponent<engine::Button>()->Click();
  skip.gameObject().GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Variables::rewardType, Variables::ObjectType::SkipLevel);
  EXPECT_EQ(rig.trace.Count("signal", {{"name", "onUiOpen"}}), 2);
  rig.Run(0.1);
  ASSERT_EQ(rig.sdks().WatchShownAd(), std::nullopt);
  rig.Run(0.5);
  EXPECT_EQ(rig.trace.Count("signal", {{"name", "onSkipLevel"}}), 1);
  EXPECT_TRUE(rig.trace.Times("signal", {{"name", "onDisplayHint"}}).empty());
}

// The pop-up buzzes whatever the haptics setting says; closing it unblocks the input.
TEST(RewardButtonsTest, NoAdBuzzesWithHapticsOffAndClosingUnblocksInput) {
  auto vibration = std::make_shared<engine::RecordingVibration>();
  engine::Vibration::SetBackend(vibration);
  AdRig rig;
  PrefsHandler::SetBool(PrefsHandler::IsHaptics, false);
  engine::GameObject& object = rig.t.rt.CreateObject("NoAd");
  object.SetActive(false);
  NoAd& popup = object.AddComponent<NoAd>();
  object.SetActive(true);
  ASSERT_FALSE(vibration->calls().empty());
  EXPECT_EQ(vibration->calls().back().kind, engine::RecordingVibration::Kind::Pop);
  popup.CloseMe();
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(rig.trace.Count("signal", {{"name", "onBlockUserInput"}}), 1);
  engine::Vibration::SetBackend(nullptr);
}

class LevelCompleteTest : public testing::Test {
 protected:
  LevelCompleteTest() {
    rig.Run(1);
    panel = &rig.t.rt.CreateObject("levelCompleteMenu");
    // Kept hidden so that nextBtn is assigned before the panel first becomes active.
    panel->SetActive(false);
    engine::GameObject& nextObject = rig.t.rt.CreateObject("nextBtn", panel);
    next = &nextObject.AddComponent<engine::Button>();
    nextObject.SetActive(false);
    complete = &panel->AddComponent<LevelComplete>();
    complete->nextBtn = next;
  }
  AdRig rig;
  engine::GameObject* panel = nullptr;
  engine::Button* next = nullptr;
  LevelComplete* complete = nullptr;
};

TEST_F(LevelCompleteTest, NextButtonAppearsAt178SecondsNeverEarlier) {
  panel->SetActive(true);
  // The wait begins at activation and is capped at 3 seconds, so a button that never appears fails
  // the check below instead of hanging the test.
  const double opened = rig.Now();
  while (!next->gameObject().activeSelf() && rig.Now() - opened < 3) rig.Frames(1);
  // Frames are discrete: at 60 per second, 1.78 s falls between frames 106 and 107, so the button
  // shows at about 1.783 s. One frame of lateness is allowed, but earliness only within rounding
  // error.
  EXPECT_NEAR(rig.Now() - opened, 1.78, 1.0 / 60 + 1e-6);
  EXPECT_GE(rig.Now() - opened, 1.78 - 1e-6);
}

struct PromptCase {
  const char* name;
  int levelNumber;
  int rectangles;
};
class LevelCompletePrompt : public LevelCompleteTest,
                            public testing::WithParamInterface<PromptCase> {};

// At the rate-us level the rate-us prompt takes the medium rectangle's place.
TEST_P(LevelCompletePrompt, RectangleExceptAtTheRateUsLevel) {
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, GetParam().levelNumber);
  panel->SetActive(true);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), GetParam().rectangles);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelCompletePrompt,
                         testing::Values(PromptCase{"RateUsLevel", 5, 0},
                                         PromptCase{"OtherLevel", 6, 1}),
                         test_support::ByName());

}  // namespace
