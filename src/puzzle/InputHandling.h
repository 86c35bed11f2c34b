#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Tavro::Pathlet {

// The play-area touch surface. It sits under the HUD, so presses on a button never reach it;
// the pointer dispatch runs before any Update, so the tracer hears of a press in the frame the
// press is first seen.
class InputHandling : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
 public:
  bool IsHeldDown() const { return _isHeldDown; }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

 private:
  bool _isHeldDown = false;
};

}  // namespace Tavro::Pathlet
