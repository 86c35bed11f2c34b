#include <string>

#include "flow/HardLevel.h"
#include "flow/Hint.h"
#include "flow/ProgressBar.h"
#include "flow/SkipButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/internal/GameplayParts.h"
#include "scenes/internal/ScreenLayout.h"
#include "scenes/internal/SoundSetup.h"
#include "scenes/internal/Themed.h"
#include "scenes/internal/UiBuild.h"
#include "services/GameManager.h"

namespace scenes {
namespace {

using Tavro::Pathlet::HardLevel;
using Tavro::Pathlet::Hint;
using Tavro::Pathlet::ProgressBar;
using Tavro::Pathlet::SkipButton;

// The paid aids' middle, clear of the banner beneath them.
constexpr float AidsAboveBottom = AboveBanner + MinTarget / 2;

// A paid aid: its label, "▶ video" under it to say what it costs, and the attention pulse
// its failure count switches on.
template <class Aid>
Aid& AidButton(engine::Runtime& runtime, engine::GameObject& hud, const char* name,
               const char* label, float anchorX) {
  engine::Button& button = ThemedButton(runtime, hud, name, "", 52);
  PlaceAt(button.gameObject(), {anchorX, 0}, {380, MinTarget}, {0, AidsAboveBottom});
  engine::Text& title = ThemedLabel(runtime, button.gameObject(), "Title", label, 60);
  PlaceAt(title.gameObject(), {0.5f, 0.62f}, {360, 80});
  engine::Text& cost = ThemedLabel(runtime, button.gameObject(), "Cost", "▶ video", 34);
  PlaceAt(cost.gameObject(), {0.5f, 0.24f}, {360, 50});
  auto& pulse = button.gameObject().AddComponent<engine::Animator>();
  pulse.amplitude = 0.08f;
  pulse.period = 0.8f;
  pulse.SetEnabled(false);
  auto& aid = button.gameObject().template AddComponent<Aid>();
  aid.hintAnimator = &pulse;
  aid.audioClip = GameClip("click");
  return aid;
}

engine::Button& RoundButton(engine::Runtime& runtime, engine::GameObject& bar, const char* name,
                            const char* glyph, float anchorX, float offsetX) {
  engine::Button& button = ThemedButton(runtime, bar, name, glyph, 76);
  PlaceAt(button.gameObject(), {anchorX, 0.5f}, {MinTarget, MinTarget}, {offsetX, -10});
  return button;
}

}  // namespace

HudParts BuildHudGroups(engine::Runtime& runtime, engine::GameObject& canvas) {
  HudParts parts;
  engine::GameObject& hud = runtime.CreateObject("hud", &canvas);
  hud.AddComponent<engine::RectTransform>().StretchToParent();
  AidButton<Hint>(runtime, hud, "hintBtn", "Hint", 0.27f);
  AidButton<SkipButton>(runtime, hud, "skipBtn", "Skip", 0.73f);
  hud.SetActive(false);  // shown once the loading screen is gone
  parts.hud = &hud;

  engine::GameObject& topBar = runtime.CreateObject("topBar", &canvas);
  auto& bar = topBar.AddComponent<engine::RectTransform>();
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, TopBarHeight};
  parts.settingBtn = &RoundButton(runtime, topBar, "settingBtn", "⚙", 0, 120);
  parts.tutorialBtn = &RoundButton(runtime, topBar, "tutorialBtn", "?", 1, -120);
  engine::GameObject& label = runtime.CreateObject("levelNumber", &topBar);
  PlaceAt(label, {0.5f, 0.5f}, {520, 120}, {0, -10});
  // Coloured by the HUD manager itself, which knows the theme's two label colours.
  parts.levelNumber = &label.AddComponent<engine::Text>();
  parts.levelNumber->fontSize = 72;
  topBar.SetActive(false);
  parts.topBar = &topBar;
  return parts;
}

void BuildHardLevelProgress(engine::Runtime& runtime, engine::GameObject& canvas,
                            engine::GameObject& topBar) {
  // The banner first: its announcer listens before the bar wakes and may announce.
  engine::GameObject& banner = runtime.CreateObject("hardLevelUi", &topBar);
  PlaceAt(banner, {0.5f, 0}, {620, 120}, {0, -170});
  engine::LayoutRole::Mark(banner, engine::LayoutRole::Kind::Auto, true);
  // The glow first, so it shows around the banner's face rather than over it.
  engine::GameObject& glowObject = runtime.CreateObject("Glow", &banner);
  PlaceAt(glowObject, {0.5f, 0.5f}, {700, 160});
  auto& glow = glowObject.AddComponent<engine::Image>();
  glow.raycastTarget = false;
  engine::GameObject& face = runtime.CreateObject("Face", &banner);
  face.AddComponent<engine::RectTransform>().StretchToParent();
  ThemedImage(face, &Palette::panel).raycastTarget = false;
  engine::LayoutRole::Mark(face, engine::LayoutRole::Kind::Card);
  ThemedLabel(runtime, face, "Title", "Hard level", 60, &Palette::accent);
  banner.SetActive(false);
  auto& announcer = runtime.CreateObject("HardLevel", &canvas).AddComponent<HardLevel>();
  announcer.hardLevelUi = &banner;
  announcer.glow = &glow;
  announcer.hardLevelAudioClip = GameClip("hard");
  announcer.darkModeColor = Palette::Dark().accent;
  announcer.darkModeColor.a = 0.35f;
  announcer.lightModeColor = Palette::Light().accent;
  announcer.lightModeColor.a = 0.25f;

  engine::GameObject& track = runtime.CreateObject("progressBar", &topBar);
  PlaceAt(track, {0.5f, 0}, {640, 34}, {0, -40});
  ThemedImage(track, &Palette::button).raycastTarget = false;
  engine::GameObject& fillObject = runtime.CreateObject("Fill", &track);
  fillObject.AddComponent<engine::RectTransform>().StretchToParent();
  engine::Image& fill = ThemedImage(fillObject, &Palette::accent);
  fill.raycastTarget = false;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.SetFillAmount(0);
  auto& progress = track.AddComponent<ProgressBar>();
  progress.fillBar = &fill;
  if (GameManager* root = GameManager::instance) progress.hardLevelSequence = root->levelSequence;
}

}  // namespace scenes
