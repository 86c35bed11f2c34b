#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

#include "layoutcheck/internal/Contrast.h"
#include "layoutcheck/internal/LayoutRect.h"

namespace layoutcheck {

enum class ElementKind { Panel, Card, Text, Button, Image, Ad };

// What only a text element carries.
struct TextLook {
  std::string text;
  double fontSize = 0;
  LayoutRect extent;  // the box the laid-out glyphs cover
  Colour colour, background;
  double recordedContrast = 0;  // what the simulator worked out, quoted in the message
};

// One visible UI element of the record.
struct LayoutElement {
  std::string object, path;
  ElementKind kind = ElementKind::Image;
  std::optional<std::string> panel;  // none: the HUD and the level
  LayoutRect rect;
  bool interactive = false;
  std::optional<TextLook> look;  // texts only
};

// The drawing on screen: its box, the colour behind it and its lines' three colours.
struct LayoutLevel {
  LayoutRect rect;
  Colour background;
  Colour basic, filled, fail;
};

// A `layout` record as read, elements in drawing order (back to front).
struct LayoutRecord {
  double width = 0, height = 0, density = 0;
  LayoutRect safe;
  std::optional<LayoutLevel> level;
  std::vector<LayoutElement> elements;

  LayoutRect screen() const { return {0, 0, width, height}; }
};

// Reads a record whole, or gives none and sets `problem` to one line naming the first member
// that is missing or of the wrong type ("elements[3].rect: ...").
std::optional<LayoutRecord> ReadLayoutRecord(const nlohmann::json& record, std::string& problem);

}  // namespace layoutcheck
