#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tavro::Pathlet {

// The short level-failed panel: opening it shows the failure graphic, and both go away by
// themselves, each after its own time counted from the opening. The failed attempt itself is
// reset by the drawing, not here.
class LevelFail : public engine::Component {
 public:
  float closeTime = 1;            // seconds until the panel hides itself
  float closeFailObjectTime = 1;  // seconds until failObject is hidden
  engine::Ref<engine::GameObject> failObject;

  LevelFail();

  void CloseMe();
  void CloseFailObject();

 protected:
  void OnEnable() override;
};

}  // namespace Tavro::Pathlet
