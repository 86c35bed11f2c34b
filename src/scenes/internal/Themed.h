#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "scenes/internal/Palette.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Runtime;
class Text;
}  // namespace engine

namespace scenes {

// UI pieces that follow the theme: each carries the theme handler of its kind with the dark
// and the light palette's colour for its role, so it shows the stored theme whenever it
// becomes active and follows every switch after.
struct ThemeColors {
  engine::Color dark, light;
};
using PaletteRole = engine::Color Palette::*;
ThemeColors RoleColors(PaletteRole role);

// An image on object (added if the object has none) coloured by role.
engine::Image& ThemedImage(engine::GameObject& object, PaletteRole role);
// A text label stretched over its parent.
engine::Text& ThemedLabel(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                          std::string_view text, float fontSize, PaletteRole role = &Palette::text);
// A button with a themed face and a themed label (none when empty), named as the simulator
// clicks it.
engine::Button& ThemedButton(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                             std::string_view label, float fontSize = 52,
                             PaletteRole face = &Palette::button,
                             PaletteRole text = &Palette::text);
// A modal panel: a full-screen scrim that takes every press beneath it, holding a card of the
// given size in its middle; returns the card. The scrim is the panel's object, named name.
engine::GameObject& ModalCard(engine::Runtime& runtime, engine::GameObject& parent,
                              std::string name, engine::Vec2 size);

}  // namespace scenes
