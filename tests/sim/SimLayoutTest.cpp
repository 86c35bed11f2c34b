// The gameplay scene's layout on the screens the game is made for, from a small phone to a tall
// one: every control of the HUD and the panels lies on the screen, above the bottom banner,
// clear of the medium-rectangle ad where one shows, and clear of its neighbours.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/sim/AppProcess.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/EventManager.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
  float dpi;
};
using test_support::PrintTo;  // the cases print by name

engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
  if (object.name() == name && object.activeInHierarchy()) return &object;
  for (engine::GameObject* child : object.children())
    if (engine::GameObject* found = FindIn(*child, name)) return found;
  return nullptr;
}

class SimLayout : public testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    const ScreenCase& c = GetParam();
    sim::AppProcess::Config config;
    config.dataDirectory = dir_.path();
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    config.dpi = c.dpi;
    // A first launch writes the defaults; the second is a returning player's, with no tutorial.
    {
      sim::AppProcess first(config);
      first.Launch();
      engine::PlayerPrefs::SetInt("IsAlreadyLaunched", 1);
      first.Quit();
    }
    app_ = std::make_unique<sim::AppProcess>(config);
    app_->Launch();
    Run(3);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) app_->RunFrame();
  }
  engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* root : app_->runtime().RootObjects())
      if (engine::GameObject* found = FindIn(*root, name)) return found;
    return nullptr;
  }
  // The rect of the object named name, or of its descendant named part.
  engine::Rect RectOf(const std::string& name, const std::string& part = "") {
    engine::GameObject* object = Find(name);
    if (object && !part.empty()) object = FindIn(*object, part);
    EXPECT_NE(object, nullptr) << name << " " << part << " is not on screen";
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : engine::Rect{};
  }
  void Click(const std::string& name) {
    engine::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << name;
    app_->RunFrame();
  }

  // The controls lie on the screen, above the banner's strip, clear of each other and of the
  // given ad.
  void ExpectLaidOut(const std::vector<std::string>& controls, const std::string& ad = "") {
    const ScreenCase& c = GetParam();
    const engine::Rect banner = RectOf("banner", "Ad");
    std::vector<engine::Rect> rects;
    for (const std::string& name : controls) {
      const engine::Rect r = RectOf(name);
      EXPECT_GE(r.x, 0) << name;
      EXPECT_LE(r.x + r.width, static_cast<float>(c.width)) << name;
      EXPECT_LE(r.y + r.height, static_cast<float>(c.height)) << name;
      EXPECT_GE(r.y, banner.y + banner.height) << name << " overlaps the banner";
      if (!ad.empty()) {
        EXPECT_FALSE(Overlap(r, RectOf(ad, "Ad"))) << name << " overlaps " << ad;
      }
      for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FALSE(Overlap(r, rects[i])) << name << " overlaps " << controls[i];
      }
      rects.push_back(r);
    }
  }
  static bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }

  test_support::TempDir dir_;
  std::unique_ptr<sim::AppProcess> app_;
};

TEST_P(SimLayout, TheHudAndThePanelsFit) {
  ExpectLaidOut({"settingBtn", "tutorialBtn", "levelNumber", "hintBtn", "skipBtn"});
  Click("settingBtn");
  ExpectLaidOut({"soundBtn", "hapticsBtn", "modeBtn", "privacyBtn", "settingCloseBtn"});
  Click("settingCloseBtn");

  // A win: the level-complete panel with the medium rectangle, its next button shown.
  Tavro::Pathlet::EventManager::InvokePathCompleted(true);
  Run(2);
  ExpectLaidOut({"nextBtn", "restartBtn"}, "mrec");
}

INSTANTIATE_TEST_SUITE_P(Screens, SimLayout,
                         testing::Values(ScreenCase{"SmallPhone", 540, 960, 240},
                                         ScreenCase{"Phone", 1080, 1920, 420},
                                         ScreenCase{"TallPhone", 1080, 2400, 420},
                                         ScreenCase{"Narrow", 720, 1600, 320}),
                         test_support::ByName());

}  // namespace
}  // namespace sim_test
