#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Runtime;

// One visible UI element as the screen shows it this frame. Rects are pixels with the origin
// at the bottom left, as the runtime's screen.
struct UiElement {
  enum class Kind { Panel, Card, Text, Button, Image, Ad };

  std::string object;                // the object's name
  std::string path;                  // the names from its root down, joined by '/'
  std::optional<std::string> panel;  // the panel or menu it belongs to (LayoutRole::namesPanel)
  Kind kind = Kind::Image;
  Rect rect;
  // A press on it reaches its handler now: active, interactable, and the topmost target there.
  bool interactive = false;

  // Texts only.
  std::string text;
  float fontPixels = 0;  // the size the text is drawn at
  Rect extent;           // the box its glyphs cover
  Color color;           // as drawn, opaque
  Color background;      // what lies behind the middle of its extent, opaque
};

std::string_view UiElementKindName(UiElement::Kind kind);

struct UiLayout {
  std::vector<UiElement> elements;
  // An opaque layer over the whole screen hides the world and the UI beneath it.
  bool screenCovered = false;
};

// Everything of the UI that is on the screen now, back to front: every active canvas's graphics
// in drawing order, leaving out what is invisible (no opacity, an empty fill) and whatever a
// later opaque layer covering the whole screen hides. A button is one element, of its target
// graphic; the widgets under it are elements of their own. Behind everything is `clear`, the
// camera's background.
UiLayout CollectUiLayout(const Runtime& runtime, Color clear);

}  // namespace engine
