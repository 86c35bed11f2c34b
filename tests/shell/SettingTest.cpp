#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/PrefsHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/internal/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/Vibration.h"
#include "platform/sdk/internal/RecordingBrowser.h"
#include "platform/sdk/internal/RecordingVibration.h"
#include "platform/ui/Image.h"
#include "shell/Setting.h"
#include "shell/SharedUI.h"
#include "shell/SoundManager.h"
#include "shell/internal/SettingSliderMenu.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using Tavro::Pathlet::PrefsHandler;

// Selects the panel a helper acts on. Swapping shows a switch by activating one of two objects,
// Slider by enabling one of two images and moving a knob.
enum class Panel { Swapping, Slider };

// The sound service playing its music, the menu registry, and both panels (inactive), each
// with its switch objects or images, its click and (the swapping one) its theme icon.
class SettingTest : public testing::Test {
 protected:
  SettingTest() {
    engine::AudioSettings::SetBackend(audio);
    engine::Vibration::SetBackend(vibration);
    engine::Browser::SetBackend(browser);
    PrefsHandler::SetBool(PrefsHandler::IsSound, true);
    engine::GameObject& soundObject = t.rt.CreateObject("SoundManager");
    effects = &t.rt.CreateObject("Effects", &soundObject).AddComponent<engine::AudioSource>();
    music = &t.rt.CreateObject("Music", &soundObject).AddComponent<engine::AudioSource>();
    sound = &soundObject.AddComponent<SoundManager>();
    sound->gamePlayEffectsSource = effects;
    sound->backgroundSoundSource = music;
    sound->bgClip = std::make_shared<engine::AudioClip>("music", 60.0);
    registry = &t.rt.CreateObject("SharedUI").AddComponent<SharedUI>();
    BuildSwapping();
    BuildSlider();
    t.rt.RunFrame();  // the music starts
    trace.Clear();
  }
  ~SettingTest() override {
    engine::AudioSettings::SetBackend(nullptr);
    engine::Vibration::SetBackend(nullptr);
    engine::Browser::SetBackend(nullptr);
  }

  engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return t.rt.CreateObject(name, &parent);
  }
  void BuildSwapping() {
    engine::GameObject& object = t.rt.CreateObject("settingMenu");
    // Deactivated before the component is added, so the panel's first activation is the test's
    // Open, when its fields are filled in.
    object.SetActive(false);
    setting = &object.AddComponent<Setting>();
    setting->soundOn = Child(object, "soundOn");
    setting->soundOff = Child(object, "soundOff");
    setting->hapticsOn = Child(object, "hapticsOn");
    setting->hapticsOff = Child(object, "hapticsOff");
    setting->modeIcon = Child(object, "modeIcon").transform();
    setting->buttonClickAudio = click;
  }
  void BuildSlider() {
    engine::GameObject& object = t.rt.CreateObject("settingSliderMenu");
    object.SetActive(false);
    slider = &object.AddComponent<SettingSliderMenu>();
    auto image = [&](const char* name) {
      return &Child(object, name).AddComponent<engine::Image>();
    };
    slider->soundOn = image("soundOn");
    slider->soundOff = image("soundOff");
    slider->hapticsOn = image("hapticsOn");
    slider->hapticsOff = image("hapticsOff");
    slider->soundNob = Child(object, "soundNob").transform();
    slider->hapticsNob = Child(object, "hapticsNob").transform();
    slider->buttonClickAudio = click;
  }

  engine::GameObject& Object(Panel panel) const {
    return panel == Panel::Swapping ? setting->gameObject() : slider->gameObject();
  }
  void Open(Panel panel) { Object(panel).SetActive(true); }
  void SoundButton(Panel panel) {
    panel == Panel::Swapping ? setting->SoundButtonClick() : slider->SoundButtonClick();
  }
  void HapticButton(Panel panel) {
    panel == Panel::Swapping ? setting->HapticButtonClick() : slider->HapticButtonClick();
  }
  void Close(Panel panel) {
    panel == Panel::Swapping ? setting->CloseSetting() : slider->CloseSettingMenu();
  }
  int Pops() const {
    int pops = 0;
    for (const auto& call : vibration->calls())
      pops += call.kind == engine::RecordingVibration::Kind::Pop ? 1 : 0;
    return pops;
  }
  void Seconds(double s) { t.rt.RunFrames(static_cast<int>(std::lround(s * 60))); }
  // The sounds played and the signals raised, in order: "play music", "onUiOpen false".
  std::vector<std::string> Heard() const {
    return trace.Texts({"sound", "signal"}, {"op", "clip", "name", "payload"});
  }
  int HeardCount(const std::string& line) const {
    const std::vector<std::string> heard = Heard();
    return static_cast<int>(std::count(heard.begin(), heard.end(), line));
  }

  std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
  std::shared_ptr<engine::RecordingVibration> vibration =
      std::make_shared<engine::RecordingVibration>();
  std::shared_ptr<engine::RecordingBrowser> browser = std::make_shared<engine::RecordingBrowser>();
  std::shared_ptr<engine::AudioClip> click = std::make_shared<engine::AudioClip>("click", 0.2);
  test_support::TraceRecorder trace;
  platform_test::TestRuntime t;
  engine::AudioSource* effects = nullptr;
  engine::AudioSource* music = nullptr;
  SoundManager* sound = nullptr;
  SharedUI* registry = nullptr;
  Setting* setting = nullptr;
  SettingSliderMenu* slider = nullptr;
};

struct PanelCase {
  const char* name;
  Panel panel;
};
using test_support::PrintTo;  // the cases print by name

// Adds the panel parameter to the fixture without making SettingTest itself parameterised, so the
// TEST_F cases below still run once each.
class EitherPanel : public SettingTest, public testing::WithParamInterface<PanelCase> {};

// The close button's order: click, the deactivation's release and music restart, onUiOpen false.
TEST_P(EitherPanel, OpenAndCloseRestartsTheMusicAfterTheClick) {
  const Panel panel = GetParam().panel;
  Open(panel);
  EXPECT_EQ(Heard().back(), "onBlockUserInput true");
  trace.Clear();
  Close(panel);
  EXPECT_FALSE(Object(panel).activeSelf());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"one-shot click", "onBlockUserInput false",
                                               "play music", "onUiOpen false"}));
}

// However the panel goes inactive, the input is released once.
TEST_P(EitherPanel, TheBlockIsReleasedWhenAParentHidesThePanel) {
  const Panel panel = GetParam().panel;
  engine::GameObject& parent = t.rt.CreateObject("hud");
  Object(panel).SetParent(&parent);
  Open(panel);
  parent.SetActive(false);
  EXPECT_EQ(HeardCount("onBlockUserInput true"), 1);
  EXPECT_EQ(HeardCount("onBlockUserInput false"), 1);
  EXPECT_EQ(HeardCount("onUiOpen false"), 0);
}

// The click sounds only when sound is switched on; a toggle writes the inverse of what is stored.
TEST_P(EitherPanel, TheSoundButtonsClickIsHeardOnlyWhenSoundComesOn) {
  const Panel panel = GetParam().panel;
  Open(panel);
  SoundButton(panel);
  EXPECT_FALSE(PrefsHandler::GetBool(PrefsHandler::IsSound));
  EXPECT_EQ(HeardCount("one-shot click"), 0);
  SoundButton(panel);
  EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::IsSound));
  EXPECT_EQ(HeardCount("one-shot click"), 1);
}

// One pop when haptics come on, none when they go off; the switch shows the stored value.
TEST_P(EitherPanel, SwitchingHapticsOnGivesExactlyOnePop) {
  const Panel panel = GetParam().panel;
  // Stored as off before opening, so that the first press is the one that switches haptics on.
  PrefsHandler::SetBool(PrefsHandler::IsHaptics, false);
  Open(panel);
  HapticButton(panel);
  EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::IsHaptics));
  EXPECT_EQ(Pops(), 1);
  HapticButton(panel);
  EXPECT_FALSE(PrefsHandler::GetBool(PrefsHandler::IsHaptics));
  // The total is still 1 from the first press, which shows that switching off added no pop.
  EXPECT_EQ(Pops(), 1);
  if (panel == Panel::Swapping) {
    EXPECT_FALSE(setting->hapticsOn->activeSelf());
    EXPECT_TRUE(setting->hapticsOff->activeSelf());
  } else {
    EXPECT_FALSE(slider->hapticsOn->enabled());
    EXPECT_TRUE(slider->hapticsOff->enabled());
  }
}

TEST_P(EitherPanel, ThePrivacyPolicyOpensTheRegistrysAddress) {
  // The address is set on the registry, not on the panel, and must be there before the button is
  // pressed. Comparing the whole list also rules out a second opening.
  registry->privacyPolicyLink = "https://example.org/privacy";
  GetParam().panel == Panel::Swapping ? setting->OpenPrivacyPolicy() : slider->OpenPrivacyPolicy();
  EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://example.org/privacy"});
}

INSTANTIATE_TEST_SUITE_P(Panels, EitherPanel,
                         testing::Values(PanelCase{"Swapping", Panel::Swapping},
                                         PanelCase{"Slider", Panel::Slider}),
                         test_support::ByName());

// The swapping panel mutes the music at once and keeps it running; on again restores it.
TEST_F(SettingTest, SoundOffInTheSwappingPanelMutesTheMusicThatKeepsRunning) {
  Open(Panel::Swapping);
  SoundButton(Panel::Swapping);
  // Volume 0 together with isPlaying tells muting from stopping; the second press then only has to
  // bring the volume back to 1.
  EXPECT_EQ(music->volume(), 0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(setting->soundOn->activeSelf());
  EXPECT_TRUE(setting->soundOff->activeSelf());
  SoundButton(Panel::Swapping);
  EXPECT_EQ(music->volume(), 1);
}

// The slider panel leaves the music audible, and none starts again while sound stays off.
TEST_F(SettingTest, SoundOffInTheSliderPanelLeavesTheMusicPlaying) {
  Open(Panel::Slider);
  SoundButton(Panel::Slider);
  EXPECT_EQ(music->volume(), 1);
  EXPECT_TRUE(music->isPlaying());
  Close(Panel::Slider);
  Open(Panel::Slider);
  Close(Panel::Slider);
  EXPECT_EQ(HeardCount("play music"), 0);
}

// Each activation slides the knobs afresh, over 0.2 s, to the place of the stored value.
TEST_F(SettingTest, TheSliderKnobsSlideToTheStoredValues) {
  // Sound stays on from the fixture while haptics are off, so the two knobs must end at opposite
  // places and a mix-up between them would show.
  PrefsHandler::SetBool(PrefsHandler::IsHaptics, false);
  Open(Panel::Slider);
  Seconds(0.1);
  const float halfway = slider->soundNob->localPosition().x;
  // At 6 of 12 frames the knob only has to be somewhere between the ends, so the easing curve is
  // not fixed by this test.
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, slider->onPosition);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(slider->soundNob->localPosition().x, slider->onPosition);
  EXPECT_FLOAT_EQ(slider->hapticsNob->localPosition().x, slider->offPosition);
}

// Opening shows the stored theme's angle; each switch turns a further half turn over 0.2 s and
// tells the themes once, with the new value.
TEST_F(SettingTest, EachThemeSwitchTurnsTheIconHalfATurnAndTellsTheThemesOnce) {
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, true);
  setting->darkModeZRotation = 90;
  setting->lightModeZRotation = 270;
  Open(Panel::Swapping);
  engine::Transform& icon = *setting->modeIcon;
  EXPECT_FLOAT_EQ(icon.rotation(), 90);
  EXPECT_FALSE(PrefsHandler::GetBool(PrefsHandler::IsModeChosen));
  setting->ModeButtonClick();
  EXPECT_FALSE(PrefsHandler::GetBool(PrefsHandler::IsDarkMode));
  EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::IsModeChosen)) << "the theme is the player's";
  EXPECT_EQ(HeardCount("onGameModeChange false"), 1);
  EXPECT_EQ(HeardCount("one-shot click"), 0);
  Seconds(0.1);
  const float turned = std::fabs(std::remainder(icon.localRotation() - 90, 360.f));
  EXPECT_GT(turned, 10) << "still turning";
  EXPECT_LT(turned, 170);
  Seconds(0.1);
  EXPECT_NEAR(std::remainder(icon.localRotation() - 270, 360.f), 0, 1e-3);
  setting->ModeButtonClick();
  Seconds(0.2);
  EXPECT_NEAR(std::remainder(icon.localRotation() - 90, 360.f), 0, 1e-3);
  EXPECT_EQ(HeardCount("onGameModeChange true"), 1);
}

}  // namespace
