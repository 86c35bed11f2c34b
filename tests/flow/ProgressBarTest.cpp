#include "flow/ProgressBar.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/HardLevel.h"
#include "flow/PrefsHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "puzzle/EventManager.h"
#include "services/GameManager.h"
#include "shell/SoundManager.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using engine::PlayerPrefs;
using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::HardLevel;
using Tavro::Pathlet::PrefsHandler;
using Tavro::Pathlet::ProgressBar;
using BarRecord = test_support::TraceRecorder::Entry;

// The gameplay scene's hard-level corner with the switch on and H = 9, 19, 29: the root object
// holding the list, the sound service, the announcement (active before the bar) with its banner
// hidden, and a bar made on demand for the stored drawing index.
class ProgressBarTest : public testing::Test {
 protected:
  ProgressBarTest() {
    PlayerPrefs::SetInt(PrefsHandler::IsSound, 1);
    game = &t.rt.CreateObject("GameManager").AddComponent<GameManager>();
    game->isToShowHardLevel = true;
    game->levelSequence = list;
    list->sequenceArray = {9, 19, 29};
    engine::GameObject& sound = t.rt.CreateObject("SoundManager");
    auto& effects = t.rt.CreateObject("Effects", &sound).AddComponent<engine::AudioSource>();
    sound.AddComponent<SoundManager>().gamePlayEffectsSource = &effects;
    t.rt.RunFrame();  // the sound service registers on its first frame

    engine::GameObject& announcer = t.rt.CreateObject("HardLevel");
    banner = &t.rt.CreateObject("hardLevelUi", &announcer);
    banner->SetActive(false);
    glow = &t.rt.CreateObject("glow", banner).AddComponent<engine::Image>();
    hard = &announcer.AddComponent<HardLevel>();
    hard->hardLevelUi = banner;
    hard->glow = glow;
    hard->hardLevelAudioClip = std::make_shared<engine::AudioClip>("hard", 1.5);
  }
  ~ProgressBarTest() override { SoundManager::Instance = nullptr; }

  // The bar as the scene authors it: empty, on an object made active with the scene.
  ProgressBar& Bar(int storedIndex) {
    PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, storedIndex);
    engine::GameObject& object = t.rt.CreateObject("ProgressBar");
    object.SetActive(false);
    fill = &t.rt.CreateObject("fillBar", &object).AddComponent<engine::Image>();
    fill->SetFillAmount(0);
    ProgressBar& bar = object.AddComponent<ProgressBar>();
    bar.fillBar = fill;
    bar.hardLevelSequence = list;
    object.SetActive(true);
    return bar;
  }
  void Seconds(double s) { t.rt.RunFrames(static_cast<int>(s * 60 + 0.5)); }
  std::vector<BarRecord> Announcements() const {
    return trace.Of("signal", {{"name", "onShowHardLevel"}});
  }
  std::vector<BarRecord> Sounds() const { return trace.Of("sound", {{"op", "one-shot"}}); }

  test_support::TraceRecorder trace;
  platform_test::TestRuntime t;
  std::shared_ptr<Sequence> list = std::make_shared<Sequence>();
  GameManager* game = nullptr;
  HardLevel* hard = nullptr;
  engine::GameObject* banner = nullptr;
  engine::Image* glow = nullptr;
  engine::Image* fill = nullptr;
};

struct BarLevelCase {
  const char* name;
  int level;
  float percent;
};
using test_support::PrintTo;  // the cases print by name

class ProgressBarLevels : public ProgressBarTest,
                          public testing::WithParamInterface<BarLevelCase> {};

// What the bar shows when a drawing starts, and whether that drawing is announced.
TEST_P(ProgressBarLevels, ShowsTheShareOfTheWayToTheNextHardLevel) {
  const BarLevelCase& c = GetParam();
  Bar(c.level);
  t.rt.RunFrame();
  EXPECT_NEAR(fill->fillAmount(), c.percent / 100, 1e-4);
  const bool isHard = c.level == 9 || c.level == 19 || c.level == 29;
  EXPECT_EQ(Announcements().size(), isHard ? 1u : 0u);
  EXPECT_EQ(banner->activeSelf(), isHard);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, ProgressBarLevels,
    testing::Values(BarLevelCase{"First", 0, 0}, BarLevelCase{"Second", 1, 100.f / 9},
                    BarLevelCase{"BeforeFirstHard", 8, 800.f / 9},
                    BarLevelCase{"FirstHard", 9, 100}, BarLevelCase{"AfterFirstHard", 10, 0},
                    BarLevelCase{"OneIntoTheSecondStretch", 11, 100.f / 9},
                    BarLevelCase{"BeforeSecondHard", 18, 800.f / 9},
                    BarLevelCase{"SecondHard", 19, 100}, BarLevelCase{"AfterSecondHard", 20, 0},
                    BarLevelCase{"LastHard", 29, 100}, BarLevelCase{"NoneAhead", 30, 100},
                    BarLevelCase{"PastTheLastDrawing", 85, 100}),
    test_support::ByName());

TEST_F(ProgressBarTest, SearchesFindTheNeighboursAndMinusOneBeyondTheEnds) {
  ProgressBar& bar = Bar(0);
  EXPECT_EQ(bar.GetNextSpecialLevel(0), 9);
  EXPECT_EQ(bar.GetNextSpecialLevel(9), 9);
  EXPECT_EQ(bar.GetNextSpecialLevel(29), 29);
  EXPECT_EQ(bar.GetNextSpecialLevel(30), -1);
  EXPECT_EQ(bar.GetPreviousSpecialLevel(9), -1);
  EXPECT_EQ(bar.GetPreviousSpecialLevel(10), 9);
  EXPECT_EQ(bar.GetPreviousSpecialLevel(29), 19);
  EXPECT_EQ(bar.GetPreviousSpecialLevel(1000), 29);
  // Between two hard levels the share is clamped; before the first it is not.
  EXPECT_FLOAT_EQ(bar.CalculateProgress(25, 20, 22), 100);
  EXPECT_FLOAT_EQ(bar.CalculateProgress(18, 20, 29), 0);
  EXPECT_FLOAT_EQ(bar.CalculateProgress(18, -1, 29), 200);
}

// No hard level anywhere: every drawing shows a full bar and none is announced.
TEST_F(ProgressBarTest, EmptyListKeepsTheBarFullAndAnnouncesNothing) {
  list->sequenceArray.clear();
  ProgressBar& bar = Bar(4);
  t.rt.RunFrame();
  EXPECT_EQ(bar.GetNextSpecialLevel(0), -1);
  EXPECT_EQ(bar.GetPreviousSpecialLevel(50), -1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  EXPECT_TRUE(Announcements().empty());
  // A caller naming a next hard level the list lacks gets the full bar, not a read past its end.
  EXPECT_FLOAT_EQ(bar.CalculateProgress(3, -1, 9), 100);
}

TEST_F(ProgressBarTest, SwitchOffHidesTheBarAndSilencesTheAnnouncement) {
  game->isToShowHardLevel = false;
  ProgressBar& bar = Bar(9);
  EXPECT_FALSE(bar.gameObject().activeSelf());
  EXPECT_TRUE(Announcements().empty());
  EventManager::InvokeShowHardLevel();
  Seconds(0.5);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(Sounds().empty());
  // The bar never woke, so a completion does not reach it.
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(bar.currentLevel, 0);
}

// At a hard level the bar is full before any frame runs, and the banner sounds 0.1 s later.
TEST_F(ProgressBarTest, HardLevelFillsAtOnceAndAnnouncesOnceInTheThemesGlow) {
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, true);
  const double start = engine::Time::timeAsDouble();
  Bar(19);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  ASSERT_EQ(Announcements().size(), 1u);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(glow->color, hard->darkModeColor);
  Seconds(0.05);
  EXPECT_TRUE(Sounds().empty());
  Seconds(0.1);
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(Sounds()[0].Value("clip"), "hard");
  EXPECT_NEAR(Sounds()[0].time - start, 0.1, 1.0 / 60 + 1e-6);
}

TEST_F(ProgressBarTest, FirstEntryZeroMakesTheFirstDrawingHard) {
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, false);
  list->sequenceArray = {0, 9};
  Bar(0);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  EXPECT_EQ(Announcements().size(), 1u);
  EXPECT_EQ(glow->color, hard->lightModeColor);
}

// A completion animates over a second to the next drawing's share.
TEST_F(ProgressBarTest, CompletionAnimatesToTheNextDrawingsShare) {
  ProgressBar& bar = Bar(3);
  t.rt.RunFrame();
  EventManager::InvokePathCompleted(false);
  EXPECT_EQ(bar.currentLevel, 3);
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(bar.currentLevel, 4);
  Seconds(0.5);
  EXPECT_GT(fill->fillAmount(), 3.f / 9 + 1e-3);
  EXPECT_LT(fill->fillAmount(), 4.f / 9 - 1e-3);
  Seconds(0.55);
  EXPECT_NEAR(fill->fillAmount(), 4.f / 9, 1e-4);
}

TEST_F(ProgressBarTest, CompletingTheDrawingBeforeAHardLevelJumpsToFull) {
  ProgressBar& bar = Bar(8);
  t.rt.RunFrame();
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(bar.currentLevel, 9);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  EXPECT_FALSE(engine::Tweens::IsTweening(*fill));
  EXPECT_TRUE(Announcements().empty()) << "announced when the hard level itself starts";
}

TEST_F(ProgressBarTest, CompletingAHardLevelLeavesTheBarFull) {
  ProgressBar& bar = Bar(9);
  EventManager::InvokePathCompleted(true);
  Seconds(1.1);
  EXPECT_EQ(bar.currentLevel, 9);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  EXPECT_EQ(Announcements().size(), 1u);
}

// A tampered store at the top of the range: the bar's own count stays there through a win.
TEST_F(ProgressBarTest, TheLargestStoredIndexStaysThroughAWin) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  ProgressBar& bar = Bar(kMax);
  EventManager::InvokePathCompleted(true);
  Seconds(ProgressBar::CompletionFillSeconds);
  EXPECT_EQ(bar.currentLevel, kMax);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1) << "no hard level ahead: the bar is full";
}

}  // namespace
