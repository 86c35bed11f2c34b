#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RoutineHandle.h"

namespace Tavro::Pathlet {

// Shakes its object along one axis after a failed attempt, the swing shrinking linearly to
// nothing. A fail during a shake starts a second shake beside the first: each one rests on the
// position it found when it began and puts the object back there when it ends, so the later
// shake, ending last, leaves the object where the earlier one had displaced it.
class ShakeObjectBehaviour : public engine::Component {
 public:
  engine::Vec3 shakeDirection{0, 1, 0};  // picked afresh at every shake
  float shakePower = 0.1f;               // world units, the first swing's largest offset
  float shakeDuration = 1.0f;            // seconds
  engine::Vec3 originalPosition{};       // rest position of the latest shake

  // Horizontal three times in five, vertical otherwise; the first swing is in this frame.
  void ShakeTransform();
  engine::Routine Shake();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
