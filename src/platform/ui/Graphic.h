#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of the drawable widgets. Its area is the RectTransform on the same object; a graphic
// without one is neither drawn nor hit.
class Graphic : public Component {
 public:
  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest canvas at or above the object
  // The colour as drawn: alpha times the canvas groups above.
  Color DrawColor() const;

  Color color;
  bool raycastTarget = true;

 protected:
  explicit Graphic(bool raycastTargetByDefault = true) : raycastTarget(raycastTargetByDefault) {}
};

}  // namespace engine
