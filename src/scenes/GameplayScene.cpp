#include <string>

#include "flow/GamePlayManager.h"
#include "flow/HudManager.h"
#include "flow/LeveSpawner.h"
#include "flow/LevelCompleteLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/EffectManager.h"
#include "scenes/LevelTemplate.h"
#include "scenes/Playfield.h"
#include "scenes/StartScene.h"
#include "scenes/internal/GameplayParts.h"
#include "scenes/internal/Palette.h"
#include "scenes/internal/ScreenLayout.h"
#include "scenes/internal/SoundSetup.h"

namespace scenes {
namespace {

using Tavro::Pathlet::EffectManager;
using Tavro::Pathlet::GamePlayManager;
using Tavro::Pathlet::HudManager;
using Tavro::Pathlet::LeveSpawner;

// The theme of the camera and of the drawing's shared materials, applied when the scene is
// made and on every switch; the materials are the level templates', so every segment follows.
void BuildTheme(engine::Runtime& runtime, const Playfield& field, const LevelLook& look) {
  // The manager gets both palettes at once, a dark and a light colour for each role, so a switch
  // of theme needs nothing more from this code.
  auto& theme = runtime.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
  const Palette dark = Palette::Dark(), light = Palette::Light();
  theme.darkThemeColor = dark.background;
  theme.lightThemeColor = light.background;
  theme.darkBgLineColor = dark.line;
  theme.lightBgLineColor = light.line;
  theme.darkDrawingColor = dark.drawing;
  theme.lightDrawingColor = light.drawing;
  theme.darkCompletedColor = dark.completed;
  theme.lightCompletedColor = light.completed;
  theme.darkFailColor = dark.fail;
  theme.lightFailColor = light.fail;
  // These are the look's own materials, not new ones made for the theme: a colour set on one shows
  // wherever that material is used.
  theme.lineBgMaterial = look.lineMaterial;
  theme.drawingMaterial = look.drawingMaterial;
  theme.completedMaterial = look.completedMaterial;
  theme.failMaterial = look.failMaterial;
  theme.mainCamera = field.camera;
}

// Returns the level-complete panel, which the spawner's drawing is laid out on.
engine::GameObject& BuildHud(engine::Runtime& runtime, engine::GameObject& canvas,
                             const LevelLook& look) {
  const HudParts parts = BuildHudGroups(runtime, canvas);
  BuildHardLevelProgress(runtime, canvas, *parts.topBar);
  engine::GameObject& failMenu = BuildLevelFailMenu(runtime, canvas);
  engine::GameObject& completeMenu = BuildLevelCompleteMenu(runtime, canvas);
  engine::GameObject& confetti = BuildConfetti(runtime, canvas);
  engine::GameObject& settings = BuildSettingsPanel(runtime, canvas);
  BuildPrompts(runtime, canvas);
  BuildTutorial(runtime, canvas, look);

  auto& manager = runtime.CreateObject("HudManager", &canvas).AddComponent<HudManager>();
  manager.hud = parts.hud;
  manager.topBar = parts.topBar;
  manager.settingBtn = parts.settingBtn;
  manager.tutorialBtn = parts.tutorialBtn;
  manager.levelNumber = parts.levelNumber;
  manager.levelNumberColorForDarkMode = Palette::Dark().text;
  manager.levelNumberColorForLightMode = Palette::Light().text;
  manager.settingMenu = &settings;
  manager.levelFailMenu = &failMenu;
  manager.levelCompleteMenu = &completeMenu;
  manager.clickAudio = GameClip("click");

  auto& effects = runtime.CreateObject("EffectManager").AddComponent<EffectManager>();
  effects.confetti = &confetti;
  effects.passAudio = GameClip("pass");
  effects.failAudio = GameClip("fail");
  return completeMenu;
}

// Listening while the panel is still hidden, so that it lays the panel out as the win opens it.
void BuildCompleteLayout(engine::Runtime& runtime, const Playfield& field,
                         engine::GameObject& completeMenu, LeveSpawner& spawner) {
  auto& layout = runtime.CreateObject("LevelCompleteLayout", field.canvas)
                     .AddComponent<Tavro::Pathlet::LevelCompleteLayout>();
  layout.mainCamera = field.camera;
  layout.spawner = &spawner;
  if (engine::GameObject* free = completeMenu.Find("FreeArea"))
    layout.freeArea = free->GetComponent<engine::RectTransform>();
  layout.footMinHeight = PromptCardHeight;
}

}  // namespace

void BuildGameplayScene(engine::Runtime& runtime, const LevelLook& look) {
  const Playfield field = BuildPlayfield(runtime, look);
  BuildTheme(runtime, field, look);
  // The HUD before the spawner: the level-complete panel reads the number of the level just
  // won, before the spawner advances the counters on the same signal.
  engine::GameObject& completeMenu = BuildHud(runtime, *field.canvas, look);
  auto& spawner = runtime.CreateObject("LeveSpawner").AddComponent<LeveSpawner>();
  spawner._levelPath = std::string(LevelTemplatePrefix);
  BuildCompleteLayout(runtime, field, completeMenu, spawner);
}

}  // namespace scenes
