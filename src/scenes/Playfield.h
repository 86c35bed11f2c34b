#pragma once

#include "scenes/LevelTemplate.h"

namespace engine {
class Camera;
class GameObject;
class Runtime;
}  // namespace engine

namespace Tavro::Pathlet {
class InputHandling;
}

namespace scenes {

// What every scene that shows a drawing starts with: the main camera looking at the drawing
// plane from the look's depth, fitted to the screen's shape, and a canvas whose full-screen
// play-area surface catches the presses no HUD element above it takes.
struct Playfield {
  engine::Camera* camera = nullptr;
  engine::GameObject* canvas = nullptr;
  Tavro::Pathlet::InputHandling* playArea = nullptr;
};

Playfield BuildPlayfield(engine::Runtime& runtime, const LevelLook& look);

}  // namespace scenes
