#pragma once

#include <string>
#include <utility>

#include "platform/ui/Graphic.h"

namespace engine {

// A text label. Labels do not catch the pointer unless told to.
class Text : public Graphic {
 public:
  enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  Text() : Graphic(false) {}
  explicit Text(std::string text_) : Graphic(false), text(std::move(text_)) {}

  std::string text;
  float fontSize = 36;  // reference units
  Align alignment = Align::MiddleCenter;
  // Lines break at spaces to stay within the box; a word wider than the box breaks between
  // characters. A '\n' always breaks, wrapped or not.
  bool wrap = false;
  // Above 0: a text that does not fit its box at fontSize is drawn smaller, down to this size
  // (reference units) at most, as large as fits (TextLayout.h).
  float minFontSize = 0;
};

}  // namespace engine
