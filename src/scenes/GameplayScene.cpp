#include <string>

#include "flow/Hint.h"
#include "flow/HudManager.h"
#include "flow/LeveSpawner.h"
#include "flow/LevelComplete.h"
#include "flow/PrefsHandler.h"
#include "flow/SkipButton.h"
#include "flow/TutorialHandler.h"
#include "flow/Variables.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LevelTemplate.h"
#include "scenes/Playfield.h"
#include "scenes/SandboxScene.h"
#include "scenes/SoundSetup.h"
#include "scenes/StartScene.h"
#include "scenes/UiBuild.h"

namespace scenes {
namespace {

using Tavro::Pathlet::Hint;
using Tavro::Pathlet::HudManager;
using Tavro::Pathlet::LevelComplete;
using Tavro::Pathlet::SkipButton;
using Tavro::Pathlet::TutorialHandler;

const engine::Color ButtonFill = engine::Color::Hex(0x2e3a55);
const engine::Color ButtonText = engine::Color::Hex(0xf2f6ff);

// The two paid aids, low on the screen, clear of the bottom banner.
void BuildRewardButtons(engine::Runtime& runtime, engine::GameObject& hud) {
  engine::Button& hintButton =
      LabelledButton(runtime, hud, "hintBtn", "Hint", ButtonFill, ButtonText);
  PlaceAt(hintButton.gameObject(), {0.25f, 0}, {360, 140}, {0, 260});
  auto& hintPulse = hintButton.gameObject().AddComponent<engine::Animator>();
  hintPulse.SetEnabled(false);
  auto& hint = hintButton.gameObject().AddComponent<Hint>();
  hint.hintAnimator = &hintPulse;
  hint.audioClip = GameClip("click");

  engine::Button& skipButton =
      LabelledButton(runtime, hud, "skipBtn", "Skip", ButtonFill, ButtonText);
  PlaceAt(skipButton.gameObject(), {0.75f, 0}, {360, 140}, {0, 260});
  auto& skipPulse = skipButton.gameObject().AddComponent<engine::Animator>();
  skipPulse.SetEnabled(false);
  auto& skip = skipButton.gameObject().AddComponent<SkipButton>();
  skip.hintAnimator = &skipPulse;
  skip.audioClip = GameClip("click");
}

// The first launch's overlay: how to play, and a button that closes it.
void BuildTutorial(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& overlay =
      Panel(runtime, canvas, "tutorialParent", engine::Color::Hex(0x0b1020, 0.9f));
  engine::Text& title = Label(runtime, overlay, "Title", "How to play", 96, ButtonText);
  PlaceAt(title.gameObject(), {0.5f, 0.75f}, {900, 160});
  engine::Text& body =
      Label(runtime, overlay, "Body",
            "Trace the whole drawing in one stroke, without lifting your finger.", 44, ButtonText);
  PlaceAt(body.gameObject(), {0.5f, 0.55f}, {900, 240});
  engine::Button& close =
      LabelledButton(runtime, overlay, "tutorialCloseBtn", "Play", ButtonFill, ButtonText);
  PlaceAt(close.gameObject(), {0.5f, 0.25f}, {480, 150});
  overlay.SetActive(false);
  // The handler sits outside the overlay, so that it hears the signal that opens it.
  auto& handler = runtime.CreateObject("TutorialHandler", &canvas).AddComponent<TutorialHandler>();
  handler.tutorialParent = &overlay;
  handler.closeBtn = &close;
  handler.buttonClickAudio = GameClip("click");
}

// Hidden until a completion opens it; its next button shows itself 1.78 s later.
engine::GameObject& BuildLevelCompleteMenu(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& panel =
      Panel(runtime, canvas, "levelCompleteMenu", engine::Color::Hex(0x0b1020, 0.85f));
  engine::Text& title = Label(runtime, panel, "Title", "Level complete", 96, ButtonText);
  PlaceAt(title.gameObject(), {0.5f, 0.78f}, {900, 160});
  engine::Button& next = LabelledButton(runtime, panel, "nextBtn", "Next", ButtonFill, ButtonText);
  PlaceAt(next.gameObject(), {0.5f, 0.22f}, {480, 150});
  next.gameObject().SetActive(false);
  engine::Button& restart =
      LabelledButton(runtime, panel, "restartBtn", "Restart", ButtonFill, ButtonText);
  PlaceAt(restart.gameObject(), {0.5f, 0.12f}, {480, 120});
  auto& complete = panel.AddComponent<LevelComplete>();
  complete.nextBtn = &next;
  complete.restartBtn = &restart;
  restart.AddListener(&complete, &LevelComplete::RestartButtonClick);
  panel.SetActive(false);
  return panel;
}
using Tavro::Pathlet::LeveSpawner;
using Tavro::Pathlet::PrefsHandler;

// The HUD group and its top bar with the level label; both start hidden and the HUD manager
// shows them once the loading screen is gone.
void BuildHud(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& hud = runtime.CreateObject("hud", &canvas);
  hud.AddComponent<engine::RectTransform>().StretchToParent();
  hud.SetActive(false);
  engine::GameObject& topBar = runtime.CreateObject("topBar", &canvas);
  auto& bar = topBar.AddComponent<engine::RectTransform>();
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, 160};
  topBar.SetActive(false);
  engine::GameObject& label = runtime.CreateObject("levelNumber", &topBar);
  label.AddComponent<engine::RectTransform>().StretchToParent();
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 64;

  BuildRewardButtons(runtime, hud);
  engine::GameObject& levelComplete = BuildLevelCompleteMenu(runtime, canvas);

  BuildTutorial(runtime, canvas);

  auto& manager = runtime.CreateObject("HudManager", &canvas).AddComponent<HudManager>();
  manager.levelCompleteMenu = &levelComplete;
  manager.hud = &hud;
  manager.topBar = &topBar;
  manager.levelNumber = &text;
}

}  // namespace

void BuildGameplayScene(engine::Runtime& runtime) {
  const Playfield field = BuildPlayfield(runtime, SandboxScene::DarkLook());
  // The spawner before the HUD: it advances the counters on a completion before the HUD hears
  // of it.
  runtime.CreateObject("LeveSpawner").AddComponent<LeveSpawner>()._levelPath =
      std::string(LevelTemplatePrefix);
  BuildHud(runtime, *field.canvas);
}

}  // namespace scenes
