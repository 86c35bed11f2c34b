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
};

}  // namespace engine
