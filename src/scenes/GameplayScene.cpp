#include <string>

#include "flow/HudManager.h"
#include "flow/LeveSpawner.h"
#include "flow/PrefsHandler.h"
#include "flow/Variables.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LevelTemplate.h"
#include "scenes/Playfield.h"
#include "scenes/SandboxScene.h"
#include "scenes/StartScene.h"

namespace scenes {
namespace {

using Tavro::Pathlet::HudManager;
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

  auto& manager = runtime.CreateObject("HudManager", &canvas).AddComponent<HudManager>();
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
