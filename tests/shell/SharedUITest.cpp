#include "shell/SharedUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "shell/Loading.h"
#include "support/TestRuntime.h"

namespace {

using engine::GameObject;

// A start scene with a registry of named panels (full menus "Loading", "Home", "Home" again and
// a sub-menu "NoAd" that shares its name with nothing else) and a gameplay scene at index 1.
class SharedUITest : public ::testing::Test {
 protected:
  SharedUITest() {
    t.rt.RegisterScene("Start", 0, [this](engine::Runtime& rt) { BuildStart(rt); });
    t.rt.RegisterScene("Gameplay", 1, [](engine::Runtime& rt) { rt.CreateObject("Level"); });
  }
  ~SharedUITest() override { SharedUI::Instance = nullptr; }

  void BuildStart(engine::Runtime& rt) {
    GameObject& registryObject = rt.CreateObject("SharedUI");
    registryObject.SetActive(false);  // filled in before it wakes, as a saved scene would be
    registry = &registryObject.AddComponent<SharedUI>();
    for (const char* name : {"Loading", "Home", "Home", "Settings"})
      registry->allMenus.push_back({name, &Panel(rt, registryObject, name)});
    for (const char* name : {"NoAd", "Thanks"})
      registry->subMenus.push_back({name, &Panel(rt, registryObject, name)});
    GameObject& loadingPanel = *registry->allMenus[0].menu.get();
    loading = &loadingPanel.AddComponent<Loading>();
    bar = &rt.CreateObject("Bar", &loadingPanel).AddComponent<engine::Image>();
    bar->SetFillAmount(0);
    loading->fillBar = bar;
    registryObject.SetActive(true);
  }
  static GameObject& Panel(engine::Runtime& rt, GameObject& parent, const char* name) {
    GameObject& panel = rt.CreateObject(name, &parent);
    panel.SetActive(false);
    return panel;
  }
  GameObject& Full(size_t i) const { return *registry->allMenus[i].menu.get(); }
  GameObject& Sub(size_t i) const { return *registry->subMenus[i].menu.get(); }
  void Launch() {
    t.rt.LoadScene(0);
    t.rt.RunFrame();
  }

  platform_test::TestRuntime t;
  SharedUI* registry = nullptr;
  Loading* loading = nullptr;
  engine::Image* bar = nullptr;
};

TEST_F(SharedUITest, CreationRegistersAndShowsTheLoadingMenuOnly) {
  Launch();
  EXPECT_EQ(SharedUI::Instance, registry);
  EXPECT_TRUE(Full(0).activeSelf());
  for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(Full(i).activeSelf()) << i;
  EXPECT_FALSE(Sub(0).activeSelf());
}

TEST_F(SharedUITest, SwitchingMenusByName) {
  Launch();
  engine::LogCapture log;
  registry->SwitchMenu("Home");  // the first of two entries of a name
  EXPECT_TRUE(Full(1).activeSelf());
  EXPECT_FALSE(Full(2).activeSelf());
  EXPECT_FALSE(Full(0).activeSelf());

  // Already active: nothing changes, even with another full menu open beside it.
  Full(3).SetActive(true);
  registry->SwitchMenu("Home");
  EXPECT_TRUE(Full(3).activeSelf());

  // A sub-menu's name is no full menu: everything is hidden and the miss is logged.
  Sub(1).SetActive(true);
  registry->SwitchMenu("NoAd");
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Full(i).activeSelf()) << i;
  EXPECT_TRUE(log.Contains("No Menu Found! NoAd"));
  EXPECT_TRUE(Sub(1).activeSelf()) << "hiding full menus leaves pop-ups open";
  EXPECT_TRUE(registry->GetActiveSubMenu("Thanks"));

  registry->SubMenu("NoAd");
  EXPECT_TRUE(Sub(0).activeSelf());
  EXPECT_FALSE(Sub(1).activeSelf());
  registry->SubMenu("Missing");  // hides the open pop-up, says nothing
  EXPECT_FALSE(Sub(0).activeSelf());
  EXPECT_EQ(log.CountErrors(), 0);

  // A panel that was destroyed counts as not found.
  engine::Destroy(Full(3));
  t.rt.RunFrame();
  registry->SwitchMenu("Settings");
  EXPECT_EQ(registry->GetMenu("Settings"), nullptr);
  EXPECT_FALSE(registry->GetActiveMenu("Settings"));
}

// The load starts before the bar is full: at 1.0 s of 1.5 s on a first launch, at 2.5 s of
// 3.0 s on later ones. The registry survives the load.
TEST_F(SharedUITest, TheLoadingScreenLoadsTheGameplaySceneAfterItsDelay) {
  struct Case {
    bool launchedBefore;
    int framesBeforeLoad;  // at 60 fps
  };
  for (const Case c : {Case{false, 60}, Case{true, 150}}) {
    SCOPED_TRACE(c.launchedBefore ? "later launch" : "first launch");
    engine::PlayerPrefs::SetInt("IsAlreadyLaunched", c.launchedBefore ? 1 : 0);
    Launch();
    t.rt.RunFrames(c.framesBeforeLoad - 1);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), 0);
    t.rt.RunFrames(3);  // the delayed call, then the load at the start of a frame
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), 1);
    EXPECT_NE(t.rt.FindObject("Level"), nullptr);
    ASSERT_EQ(SharedUI::Instance, registry) << "the registry survives the load";
    EXPECT_GT(bar->fillAmount(), 0.5f);
    EXPECT_LT(bar->fillAmount(), 1.0f) << "still filling";
    EXPECT_EQ(registry->GetNextSceneIndex(), 1);
    engine::Destroy(registry->gameObject());
    t.rt.RunFrame();
  }
}

}  // namespace
