#pragma once

namespace engine {
class Button;
class GameObject;
class Runtime;
class Text;
}  // namespace engine

namespace scenes {

struct LevelLook;

// The pieces of the gameplay scene, each built by its own file and put together by
// BuildGameplayScene. Everything UI sits on the scene's canvas; later siblings draw on top.

struct HudParts {
  engine::GameObject* hud = nullptr;     // the paid aids at the bottom
  engine::GameObject* topBar = nullptr;  // settings, the level label, the tutorial, the progress
  engine::Button* settingBtn = nullptr;
  engine::Button* tutorialBtn = nullptr;
  engine::Text* levelNumber = nullptr;
};
HudParts BuildHudGroups(engine::Runtime& runtime, engine::GameObject& canvas);

// The progress towards the next hard level, under the top bar, and the hard-level banner with
// its announcer (which must be listening before the bar wakes).
void BuildHardLevelProgress(engine::Runtime& runtime, engine::GameObject& canvas,
                            engine::GameObject& topBar);

engine::GameObject& BuildLevelCompleteMenu(engine::Runtime& runtime, engine::GameObject& canvas);
engine::GameObject& BuildLevelFailMenu(engine::Runtime& runtime, engine::GameObject& canvas);
// The confetti of a win, hidden until then, switching itself off once it has fallen.
engine::GameObject& BuildConfetti(engine::Runtime& runtime, engine::GameObject& canvas);

engine::GameObject& BuildSettingsPanel(engine::Runtime& runtime, engine::GameObject& canvas);

// The rate-us prompt with its thank-you panel and the review flow, and the idle pop-up.
void BuildPrompts(engine::Runtime& runtime, engine::GameObject& canvas);

// The first launch's overlay: the guide tracing a demonstration curve, how to play, and the
// button that closes it; with its handler outside it, so the handler hears what opens it.
void BuildTutorial(engine::Runtime& runtime, engine::GameObject& canvas, const LevelLook& look);

}  // namespace scenes
