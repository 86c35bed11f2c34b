#pragma once

#include "platform/core/Math.h"

namespace engine {

// What the pointer dispatch tells a handler. Positions in screen pixels, origin bottom left.
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  int pointerId = 0;
};

// Implemented by components that take part in the pointer dispatch (see EventSystem). Only
// components that are enabled on active objects are called.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

}  // namespace engine
