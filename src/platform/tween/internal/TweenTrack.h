#pragma once

#include <variant>

#include "platform/core/Math.h"

namespace engine {

using TweenValue = std::variant<float, Color, Vec3>;

// The property a tween drives: how it reads its start, where it ends and how it is written.
// Implementations write only through the setter they were given; the manager makes sure the
// target is still alive before any call.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Writes value at once and makes it the start. False when the value does not fit the property.
  virtual bool SetFrom(const TweenValue& value) = 0;
  // When the tween starts running (after its delay): takes the start unless From gave one, and
  // resolves the end (start + value when relative).
  virtual void Begin(bool relative) = 0;
  // fraction 0 is the start, 1 the end; eases that overshoot go beyond both.
  virtual void Apply(float fraction) = 0;
  virtual void ApplyEnd() = 0;
};

}  // namespace engine
