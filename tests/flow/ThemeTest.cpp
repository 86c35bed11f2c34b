#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "flow/ColorFade.h"
#include "flow/GamePlayManager.h"
#include "flow/ImageColorHandler.h"
#include "flow/PrefsHandler.h"
#include "flow/ScaleAnimation.h"
#include "flow/TextColorHandler.h"
#include "flow/Variables.h"
#include "flow/internal/ModeImageHandler.h"
#include "flow/internal/ModeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/EventManager.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"

namespace {

using engine::Color;
using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::GamePlayManager;
using Tavro::Pathlet::ImageColorHandler;
using Tavro::Pathlet::ModeImageHandler;
using Tavro::Pathlet::PrefsHandler;
using Tavro::Pathlet::TextColorHandler;

// Everything one theme paints, each value distinct so that a wrong field shows.
struct ThemePalette {
  Color camera, bgLine, drawing, completed, fail, image, text;
  std::string sprite;
};
const ThemePalette ThemeDark{
    Color::Hex(0x101820), Color::Hex(0x283040), Color::Hex(0x40c0ff), Color::Hex(0x60ff90),
    Color::Hex(0xff4050), Color::Hex(0x202a38), Color::Hex(0xf2f6ff), "moon"};
const ThemePalette ThemeLight{
    Color::Hex(0xf4f6fa), Color::Hex(0xd0d6e0), Color::Hex(0x2080e0), Color::Hex(0x20a050),
    Color::Hex(0xd02030), Color::Hex(0xffffff), Color::Hex(0x1b2233), "sun"};

// What the settings panel does: store the flag, then tell everyone.
void SwitchStoredTheme(bool dark) {
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, dark);
  EventManager::InvokeGameModeChange(dark);
}

// A gameplay scene's themed parts: the camera and four materials under GamePlayManager, and a
// panel with a colour-themed image, a sprite-themed image and a text.
class ThemeScene : public testing::Test {
 protected:
  ThemeScene() { Variables::modeSwitchTime = 0; }
  ~ThemeScene() override { Variables::modeSwitchTime = 0; }

  void Build(bool dark) {
    PrefsHandler::SetBool(PrefsHandler::IsDarkMode, dark);
    engine::Runtime::BuildScope build(t.rt);
    camera = &t.rt.CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& manager = t.rt.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
    manager.mainCamera = camera;
    manager.lineBgMaterial = lineBg;
    manager.drawingMaterial = drawing;
    manager.completedMaterial = completed;
    manager.failMaterial = fail;
    manager.darkThemeColor = ThemeDark.camera;
    manager.lightThemeColor = ThemeLight.camera;
    manager.darkBgLineColor = ThemeDark.bgLine;
    manager.lightBgLineColor = ThemeLight.bgLine;
    manager.darkDrawingColor = ThemeDark.drawing;
    manager.lightDrawingColor = ThemeLight.drawing;
    manager.darkCompletedColor = ThemeDark.completed;
    manager.lightCompletedColor = ThemeLight.completed;
    manager.darkFailColor = ThemeDark.fail;
    manager.lightFailColor = ThemeLight.fail;

    panel = &t.rt.CreateObject("Panel");
    engine::GameObject& tinted = t.rt.CreateObject("Tinted", panel);
    tintedImage = &tinted.AddComponent<engine::Image>();
    auto& tint = tinted.AddComponent<ImageColorHandler>();
    tint.darkModeColor = ThemeDark.image;
    tint.lightModeColor = ThemeLight.image;
    engine::GameObject& icon = t.rt.CreateObject("Icon", panel);
    iconImage = &icon.AddComponent<engine::Image>();
    auto& sprite = icon.AddComponent<ModeImageHandler>();
    sprite.darkModeSprite = ThemeDark.sprite;
    sprite.lightModeSprite = ThemeLight.sprite;
    engine::GameObject& caption = t.rt.CreateObject("Caption", panel);
    label = &caption.AddComponent<engine::Text>();
    auto& text = caption.AddComponent<TextColorHandler>();
    text.darkModeColor = ThemeDark.text;
    text.lightModeColor = ThemeLight.text;
  }

  void ExpectSceneLook(const ThemePalette& p) const {
    EXPECT_EQ(camera->backgroundColor, p.camera);
    EXPECT_EQ(lineBg->color, p.bgLine);
    EXPECT_EQ(drawing->color, p.drawing);
    EXPECT_EQ(completed->color, p.completed);
    EXPECT_EQ(fail->color, p.fail);
  }
  void ExpectPanelLook(const ThemePalette& p) const {
    EXPECT_EQ(tintedImage->color, p.image);
    EXPECT_EQ(iconImage->sprite, p.sprite);
    EXPECT_EQ(label->color, p.text);
    EXPECT_EQ(Alpha(*tintedImage), 1);
    EXPECT_EQ(Alpha(*iconImage), 1);
  }
  static float Alpha(const engine::Image& image) {
    return image.gameObject().GetComponent<engine::CanvasGroup>()->alpha;
  }

  platform_test::TestRuntime t;
  std::shared_ptr<engine::Material> lineBg = std::make_shared<engine::Material>("LineBg");
  std::shared_ptr<engine::Material> drawing = std::make_shared<engine::Material>("Drawing");
  std::shared_ptr<engine::Material> completed = std::make_shared<engine::Material>("Completed");
  std::shared_ptr<engine::Material> fail = std::make_shared<engine::Material>("Fail");
  engine::Camera* camera = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Image* tintedImage = nullptr;
  engine::Image* iconImage = nullptr;
  engine::Text* label = nullptr;
};

struct ThemeFlipCase {
  const char* name;
  bool fromDark;
};
using test_support::PrintTo;  // the cases print by name

class ThemeFlip : public ThemeScene, public testing::WithParamInterface<ThemeFlipCase> {};

// The scene opens in the stored theme; with no cross-fade time a change reaches the camera, the
// four materials, the images, the sprite and the text in the signal's own frame, at full opacity.
TEST_P(ThemeFlip, ReachesEveryPartInTheSignalsFrame) {
  const bool fromDark = GetParam().fromDark;
  const ThemePalette& from = fromDark ? ThemeDark : ThemeLight;
  const ThemePalette& to = fromDark ? ThemeLight : ThemeDark;
  Build(fromDark);
  ExpectSceneLook(from);
  ExpectPanelLook(from);
  SwitchStoredTheme(!fromDark);
  ExpectSceneLook(to);
  ExpectPanelLook(to);
  t.rt.RunFrames(30);
  ExpectSceneLook(to);
  ExpectPanelLook(to);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThemeFlip,
                         testing::Values(ThemeFlipCase{"DarkToLight", true},
                                         ThemeFlipCase{"LightToDark", false}),
                         test_support::ByName());

// A hidden panel misses the signal and catches up from the stored flag when shown again.
TEST_F(ThemeScene, APanelShownAfterAChangeShowsTheNewThemeAtOnce) {
  Build(true);
  t.rt.RunFrame();
  panel->SetActive(false);
  SwitchStoredTheme(false);
  EXPECT_EQ(tintedImage->color, ThemeDark.image) << "hidden handlers do not listen";
  panel->SetActive(true);
  ExpectPanelLook(ThemeLight);
}

// With a cross-fade longer than the 0.3 s head start of its fade-out counter, the look swaps
// 0.3 s after the signal, with the group nearly transparent, and the fade-in takes the whole
// switch time.
TEST_F(ThemeScene, CrossFadeSwapsAfterTheHeadStartAndFadesBackIn) {
  Variables::modeSwitchTime = 0.6f;
  Build(true);
  t.rt.RunFrame();
  const float signalled = engine::Time::time();
  SwitchStoredTheme(false);
  EXPECT_LT(Alpha(*tintedImage), 0.5f) << "the fade-out starts part way";
  while (tintedImage->color == ThemeDark.image && engine::Time::time() - signalled < 2)
    t.rt.RunFrame();
  EXPECT_NEAR(engine::Time::time() - signalled, 0.3f, 1.5f / 60);
  EXPECT_LT(Alpha(*tintedImage), 0.1f);
  EXPECT_EQ(iconImage->sprite, ThemeLight.sprite) << "both images swap together";
  const float swapped = engine::Time::time();
  while (Alpha(*tintedImage) < 1 && engine::Time::time() - swapped < 2) t.rt.RunFrame();
  EXPECT_NEAR(engine::Time::time() - swapped, 0.6f, 1.5f / 60);
  t.rt.RunFrames(2);  // the summed frame times may fall just short: one more step, then 1
  ExpectPanelLook(ThemeLight);
}

// Two changes in quick succession run two cross-fades side by side; the later one swaps last.
TEST_F(ThemeScene, TwoQuickChangesEndOnTheLast) {
  Variables::modeSwitchTime = 0.6f;
  Build(true);
  SwitchStoredTheme(false);
  t.rt.RunFrames(3);
  SwitchStoredTheme(true);
  t.rt.RunFrames(120);
  ExpectSceneLook(ThemeDark);
  ExpectPanelLook(ThemeDark);
}

// ModeManager opens in the stored theme at once and eases into a new one over
// modeChangeDurationTime; of two overlapping changes, the later one, ending last, stays.
TEST(ModeManagerTest, EasesToTheLastRequestedTheme) {
  platform_test::TestRuntime t;
  auto bgLine = std::make_shared<engine::Material>("BgLine");
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, true);
  engine::Camera* camera = nullptr;
  {
    engine::Runtime::BuildScope build(t.rt);
    camera = &t.rt.CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& modes = t.rt.CreateObject("ModeManager").AddComponent<Tavro::Pathlet::ModeManager>();
    modes.camera = camera;
    modes.bgLineMaterial = bgLine;
    modes.bgLineColorDarkMode = ThemeDark.bgLine;
    modes.bgLineColorLightMode = ThemeLight.bgLine;
    modes.cameraColorDarkMode = ThemeDark.camera;
    modes.cameraColorLightMode = ThemeLight.camera;
  }
  EXPECT_EQ(bgLine->color, ThemeDark.bgLine);
  EXPECT_EQ(camera->backgroundColor, ThemeDark.camera);
  SwitchStoredTheme(false);
  t.rt.RunFrames(6);  // 0.1 s into the 0.3 s tweens
  EXPECT_NE(bgLine->color, ThemeDark.bgLine);
  EXPECT_NE(bgLine->color, ThemeLight.bgLine);
  SwitchStoredTheme(true);
  t.rt.RunFrames(12);  // the first pair has ended; the second runs on
  EXPECT_NE(camera->backgroundColor, ThemeDark.camera);
  t.rt.RunFrames(8);
  EXPECT_EQ(bgLine->color, ThemeDark.bgLine);
  EXPECT_EQ(camera->backgroundColor, ThemeDark.camera);
}

struct PopInCase {
  const char* name;
  float delay;
  float scaleWhileWaiting;
};
class ScaleAnimationPopIn : public testing::TestWithParam<PopInCase> {};

// The pop waits for its delayed call, one frame even with no delay; only a real delay hides the
// object meanwhile. It starts from startScale and ends at targetScale after the duration.
TEST_P(ScaleAnimationPopIn, WaitsForItsCallThenGrowsFromTheStartScale) {
  const PopInCase& c = GetParam();
  platform_test::TestRuntime t;
  t.rt.RunFrame();
  engine::Transform* placed = nullptr;
  {
    engine::Runtime::BuildScope build(t.rt);
    auto& pop = t.rt.CreateObject("Popup").AddComponent<Tavro::Pathlet::ScaleAnimation>();
    pop.startAnimationDelay = c.delay;
    pop.duration = 0.5f;
    placed = &pop.transform();
  }
  const float shown = engine::Time::time();
  EXPECT_EQ(placed->localScale().x, c.scaleWhileWaiting);
  while (placed->localScale().x == c.scaleWhileWaiting && engine::Time::time() - shown < 2)
    t.rt.RunFrame();
  const float waited = engine::Time::time() - shown;
  EXPECT_GE(waited, c.delay - 1e-4f);
  EXPECT_GT(waited, 0) << "the call comes in a later frame";
  EXPECT_LE(waited, c.delay + 1.0f / 60 + 1e-4f);
  EXPECT_FLOAT_EQ(placed->localScale().x, 0.2f);
  t.rt.RunFrames(30);
  EXPECT_EQ(placed->localScale(), engine::Vec3::One());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleAnimationPopIn,
                         testing::Values(PopInCase{"NoDelayKeepsTheAuthoredScale", 0, 1},
                                         PopInCase{"DelayHidesTheObject", 0.5f, 0}),
                         test_support::ByName());

// Each showing starts from startColor and eases to endColor over fadeTime.
TEST(ColorFadeTest, EachShowingFadesFromTheStartColour) {
  platform_test::TestRuntime t;
  engine::Image* bg = nullptr;
  {
    engine::Runtime::BuildScope build(t.rt);
    engine::GameObject& object = t.rt.CreateObject("Backdrop");
    bg = &object.AddComponent<engine::Image>();
    auto& fade = object.AddComponent<Tavro::Pathlet::ColorFade>();
    fade.bg = bg;
    fade.startColor = Color::Hex(0x000000, 0);
    fade.endColor = Color::Hex(0x000000, 0.8f);
  }
  for (int showing = 0; showing < 2; ++showing) {
    EXPECT_EQ(bg->color.a, 0);
    t.rt.RunFrames(4);
    EXPECT_GT(bg->color.a, 0);
    EXPECT_LT(bg->color.a, 0.8f);
    t.rt.RunFrames(6);  // past 0.15 s
    EXPECT_FLOAT_EQ(bg->color.a, 0.8f);
    bg->gameObject().SetActive(false);
    bg->gameObject().SetActive(true);
  }
}

}  // namespace
