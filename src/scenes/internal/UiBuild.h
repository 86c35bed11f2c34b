#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Runtime;
class Text;
}  // namespace engine

namespace scenes {

// Small authoring helpers for the scenes' UI: placing, panels, labels and buttons, sized in the
// canvas's reference units (1080 x 1920).

// A rect anchored at one point of its parent.
void PlaceAt(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 size,
             engine::Vec2 offset = {0, 0});
// A rect filling its parent but for the given margins (reference units): left, bottom, right,
// top.
void PlaceInset(engine::GameObject& object, float left, float bottom, float right, float top);
// A full-parent panel with a background.
engine::GameObject& Panel(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                          engine::Color background);
engine::Text& Label(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                    std::string_view text, float fontSize, engine::Color color);
// A button: a filled rect with a centred label, its object named as the simulator clicks it.
engine::Button& LabelledButton(engine::Runtime& runtime, engine::GameObject& parent,
                               std::string name, std::string_view label, engine::Color fill,
                               engine::Color textColor);

}  // namespace scenes
