#include "flow/HudManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/LevelFail.h"
#include "flow/PrefsHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "puzzle/EventManager.h"
#include "shell/SharedUI.h"
#include "shell/SoundManager.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::HudManager;
using Tavro::Pathlet::LevelFail;
using Tavro::Pathlet::PrefsHandler;

// The start scene's menu registry with the loading menu showing and the sound service, then the
// gameplay scene's HUD with everything it is authored with: HUD group and top bar hidden, the
// panels closed, the two buttons and the label.
class HudManagerTest : public testing::Test {
 protected:
  HudManagerTest() {
    // Sound is switched on before the service is created, as the button test expects to find the
    // click in the trace.
    PlayerPrefs::SetInt(PrefsHandler::IsSound, 1);
    GameObject& registry = t.rt.CreateObject("SharedUI");
    // The registry stays inactive until its menu list is filled, so that it does not come up with
    // an empty list.
    registry.SetActive(false);
    loading = &t.rt.CreateObject("Loading", &registry);
    auto& menus = registry.AddComponent<SharedUI>();
    menus.allMenus.push_back({"Loading", loading});
    registry.SetActive(true);
    GameObject& sound = t.rt.CreateObject("SoundManager");
    auto& effects = t.rt.CreateObject("Effects", &sound).AddComponent<engine::AudioSource>();
    sound.AddComponent<SoundManager>().gamePlayEffectsSource = &effects;
    t.rt.RunFrame();  // the sound service registers on its first frame
  }
  ~HudManagerTest() override {
    // The objects behind these pointers go away with the runtime, which is destroyed after this
    // body. Cleared here, the statics do not carry a dangling pointer into the next test.
    SoundManager::Instance = nullptr;
    SharedUI::Instance = nullptr;
  }

  GameObject& Hidden(const char* name) {
    GameObject& object = t.rt.CreateObject(name);
    object.SetActive(false);
    return object;
  }
  HudManager& Hud() {
    GameObject& object = t.rt.CreateObject("HudManager");
    object.SetActive(false);
    HudManager& manager = object.AddComponent<HudManager>();
    manager.hud = &Hidden("hud");
    manager.topBar = &Hidden("topBar");
    manager.settingMenu = &Hidden("settingMenu");
    manager.levelCompleteMenu = &Hidden("levelCompleteMenu");
    GameObject& failPanel = Hidden("levelFailMenu");
    GameObject& failGraphic = t.rt.CreateObject("failObject", &failPanel);
    failGraphic.SetActive(false);
    failPanel.AddComponent<LevelFail>().failObject = &failGraphic;
    manager.levelFailMenu = &failPanel;
    manager.settingBtn = &t.rt.CreateObject("settingBtn").AddComponent<engine::Button>();
    manager.tutorialBtn = &t.rt.CreateObject("tutorialBtn").AddComponent<engine::Button>();
    manager.levelNumber = &t.rt.CreateObject("levelNumber").AddComponent<engine::Text>();
    manager.clickAudio = std::make_shared<engine::AudioClip>("click", 0.2);
    object.SetActive(true);
    return manager;
  }
  HudManager& LaterLaunch() {
    PrefsHandler::SetBool(PrefsHandler::IsAlreadyLaunched, true);
    return Hud();
  }
  double Now() const { return t.rt.timeState().time; }
  void Seconds(double s) { t.rt.RunFrames(static_cast<int>(s * 60 + 0.5)); }
  // The signals raised and the sounds played, in order: "onUiOpen true", "one-shot click".
  std::vector<std::string> Heard() const {
    return trace.Texts({"signal", "sound"}, {"name", "payload", "op", "clip"});
  }

  test_support::TraceRecorder trace;
  platform_test::TestRuntime t;
  GameObject* loading = nullptr;
};

TEST_F(HudManagerTest, LaterLaunchEndsTheLoadingAtOnceWithoutTheTutorial) {
  PrefsHandler::SetBool(PrefsHandler::IsAlreadyLaunched, true);
  PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, 12);
  HudManager& manager = Hud();
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(manager.levelNumber->text, " Level 12");
  EXPECT_TRUE(manager.hud->activeSelf());
  EXPECT_TRUE(manager.topBar->activeSelf());
  Seconds(1);
  EXPECT_TRUE(Heard().empty());
}

// The first launch waits 0.3 s, then opens the tutorial, which keeps the HUD hidden.
TEST_F(HudManagerTest, FirstLaunchPausesThenOpensTheTutorialWithTheHudHidden) {
  PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, 1);
  const double start = Now();
  HudManager& manager = Hud();
  EXPECT_TRUE(loading->activeSelf());
  Seconds(0.5);
  ASSERT_EQ(Heard(), std::vector<std::string>{"onActivateTutorial true"});
  EXPECT_NEAR(trace.Times("signal")[0] - start, 0.3, 1.0 / 60 + 1e-6);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(manager.levelNumber->text, " Level 1");
  EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::IsAlreadyLaunched));
  EXPECT_FALSE(manager.hud->activeSelf());
  EXPECT_FALSE(manager.topBar->activeSelf());
}

// A second failure while the panel shows does not restart its timers; a later one reopens it.
TEST_F(HudManagerTest, FailedPanelClosesOneSecondAfterTheFirstFailure) {
  // Counting from the first failure, the second comes at 0.5 s, the panel is still open at 0.95 s
  // and closed at 1.05 s. Had the second failure restarted the timer, it would have stayed open
  // until 1.5 s. The third failure finds the panel closed and gets nearly a full second again.
  HudManager& manager = LaterLaunch();
  GameObject& panel = *manager.levelFailMenu;
  GameObject& graphic = *panel.GetComponent<LevelFail>()->failObject;
  EventManager::InvokeLevelFail();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(graphic.activeSelf());
  Seconds(0.5);
  EventManager::InvokeLevelFail();
  Seconds(0.45);
  EXPECT_TRUE(panel.activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(graphic.activeSelf());
  EventManager::InvokeLevelFail();
  Seconds(0.95);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(graphic.activeSelf());
}

TEST_F(HudManagerTest, OnlyACompletedDrawingGivesTheScreenToTheCompletePanel) {
  HudManager& manager = LaterLaunch();
  // The signal also comes with false, which must leave the HUD, both buttons and the complete
  // panel as they were.
  EventManager::InvokePathCompleted(false);
  EXPECT_TRUE(manager.hud->activeSelf());
  EXPECT_TRUE(manager.settingBtn->interactable);
  EXPECT_TRUE(manager.tutorialBtn->interactable);
  EXPECT_FALSE(manager.levelCompleteMenu->activeSelf());
  EventManager::InvokePathCompleted(true);
  EXPECT_FALSE(manager.hud->activeSelf());
  EXPECT_FALSE(manager.settingBtn->interactable);
  EXPECT_FALSE(manager.tutorialBtn->interactable);
  EXPECT_TRUE(manager.levelCompleteMenu->activeSelf());
}

TEST_F(HudManagerTest, ButtonsOpenTheSettingsAndReplayTheTutorialWhileTheHudIsActive) {
  HudManager& manager = LaterLaunch();
  ASSERT_TRUE(manager.settingBtn->Click());
  EXPECT_TRUE(manager.settingMenu->activeSelf());
  manager.ActivateAdsUi();
  EXPECT_FALSE(manager.settingMenu->activeSelf());
  ASSERT_TRUE(manager.tutorialBtn->Click());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"onUiOpen true", "one-shot click", "onUiOpen true",
                                               "one-shot click", "onActivateTutorial true"}));
  EXPECT_FALSE(manager.hud->activeSelf());

  // Switched off, the HUD hears neither its buttons nor the signals.
  manager.SetEnabled(false);
  trace.Clear();
  manager.settingBtn->Click();
  manager.tutorialBtn->Click();
  EventManager::InvokeLevelFail();
  EXPECT_EQ(Heard(), std::vector<std::string>{"onLevelFail"});
  EXPECT_FALSE(manager.settingMenu->activeSelf());
  EXPECT_FALSE(manager.levelFailMenu->activeSelf());
}

TEST_F(HudManagerTest, TheLabelFollowsTheTheme) {
  // Stored before the launch, so the first check covers the colour chosen at start-up. The later
  // checks cover the signal alone, as the test does not touch the preference again.
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, false);
  HudManager& manager = LaterLaunch();
  EXPECT_EQ(manager.levelNumber->color, manager.levelNumberColorForLightMode);
  EventManager::InvokeGameModeChange(true);
  EXPECT_EQ(manager.levelNumber->color, manager.levelNumberColorForDarkMode);
  EventManager::InvokeGameModeChange(false);
  EXPECT_EQ(manager.levelNumber->color, manager.levelNumberColorForLightMode);
}

}  // namespace
