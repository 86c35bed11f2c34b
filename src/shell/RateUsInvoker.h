#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Opens its rate-us panel each time it becomes active, unless the player has rated before
// ("HasRatedBefore" holding exactly 1).
class RateUsInvoker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rateUsPanel;

 protected:
  void OnEnable() override;
};
