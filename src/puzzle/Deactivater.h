#pragma once

#include "platform/core/Component.h"

namespace Tavro::Pathlet {

// Switches a temporary object (a burst, a pop-up note) off a set time after its first frame.
// Only the first showing is timed: the call is scheduled once in the component's life.
class Deactivater : public engine::Component {
 public:
  float deactivatingTime = 1;  // seconds; the template sets it

  Deactivater();

  void DeactivateMe();

 protected:
  void Start() override;
};

}  // namespace Tavro::Pathlet
