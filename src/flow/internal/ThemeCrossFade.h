#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"
#include "platform/ui/CanvasGroup.h"

namespace Tavro::Pathlet {

// The image handlers' theme swap: fade the group out, apply the new look, fade it back in, each
// half over Variables::modeSwitchTime. The fade-out counter starts at 0.3 s, so any switch time
// up to 0.3 s skips the fade-out, and a switch time of 0 applies the look and restores full
// opacity in the frame that asked. A later swap does not stop a running one.
class ThemeCrossFade {
 public:
  ThemeCrossFade() = delete;

  // apply runs once, between the halves. The routine belongs to the handler whose look it
  // changes, so it never outlives what apply touches.
  static engine::Routine Run(engine::Ref<engine::CanvasGroup> group, std::function<void()> apply);

  static constexpr float FadeOutHeadStart = 0.3f;
};

}  // namespace Tavro::Pathlet
