#pragma once

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace scenes {

// How panels come on screen. A pop-in grows the object from a fifth of its size with a slight
// overshoot each time it is shown, after delay seconds; a flash is a full-screen veil of
// colour behind the panel's content that fades to clear as the panel opens.
void AddPopIn(engine::GameObject& object, float delay = 0);
void AddFlash(engine::Runtime& runtime, engine::GameObject& panel, engine::Color color);

}  // namespace scenes
