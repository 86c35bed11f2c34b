#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

class SharedUI;

namespace scenes {

// The menu registry's canvas, drawn above every scene's, and its loading menu: the game's title
// over a bar that fills while the gameplay scene loads.
void BuildMenus(engine::Runtime& runtime, SharedUI& registry, engine::GameObject& registryObject);

}  // namespace scenes
