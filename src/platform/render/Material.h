#pragma once

#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

// What a renderer paints with; shared between renderers, swapped whole to change a look.
class Material : public Object {
 public:
  explicit Material(std::string name = {}, Color tint = {})
      : Object(std::move(name)), color(tint) {}

  Color color;
};

}  // namespace engine
