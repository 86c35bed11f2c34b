#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "scenes/LevelTemplate.h"
#include "scenes/Playfield.h"  // with the engine's and the tracer's classes it names

namespace Tavro::Pathlet {
class HintManager;
class LevelManager;
class PathDrawing;
class SplineControllerHandler;
}  // namespace Tavro::Pathlet

namespace scenes {

inline constexpr const char* SandboxSceneName = "Sandbox";
inline constexpr int SandboxSceneIndex = 100;  // outside the app's own build indexes

// A bare scene with one level: the camera, the root object (for the tuning values), a canvas
// with the play-area surface, and the level, by number ("Levels/N") or from a file's text. The
// simulator's sandbox and the desktop level viewer show it; tests trace strokes in it.
//
// The scene is registered with the runtime and loaded on construction, which runs one frame;
// reloading it (a skip reloads the active scene) rebuilds it with the same level. Accessors
// read the live scene and yield none once its objects are gone.
class SandboxScene {
 public:
  struct Options {
    bool rootObject = true;         // create the root object unless one is alive already
    std::optional<LevelLook> look;  // the dark look when none
  };

  // The dark theme's look, with materials of its own for each call.
  static LevelLook DarkLook();

  explicit SandboxScene(engine::Runtime& runtime);
  SandboxScene(engine::Runtime& runtime, Options options);

  // Replace the level. A level that cannot be loaded logs its error line, keeps the current
  // one and returns false.
  bool LoadLevel(int number);
  bool LoadLevelText(std::string_view text, std::string_view sourceName);

  engine::GameObject* levelRoot() const;
  Tavro::Pathlet::SplineControllerHandler* tracer() const;
  Tavro::Pathlet::LevelManager* levelManager() const;
  Tavro::Pathlet::HintManager* hintManager() const;
  // Every segment display in file order.
  std::vector<Tavro::Pathlet::PathDrawing*> pathDrawings() const;
  Tavro::Pathlet::InputHandling* playArea() const;
  engine::GameObject* canvas() const;
  engine::Camera* camera() const;
  const LevelLook& look() const;

  // Screen pixels of a point of the drawing plane, and back (z = 0).
  engine::Vec2 ScreenPoint(engine::Vec3 world) const;
  engine::Vec3 WorldPoint(engine::Vec2 screen) const;

  struct State;  // the scene's live objects and its level source; kept with the scene

 private:
  std::shared_ptr<State> state_;
};

using Sandbox = SandboxScene;

}  // namespace scenes
