#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Kelro::Brambleton::_Scripts::Components {

// The single instance the level-complete panel asks to open the rate-us prompt. It does not
// consult "HasRatedBefore": what it opens decides (a RateUsInvoker's object checks, the panel
// itself does not). A later instance takes over.
class RatingCaller : public engine::Component {
 public:
  static inline RatingCaller* Instance = nullptr;

  engine::Ref<engine::GameObject> rateUsPanel;

  void ShowRateUsPanel();
  void HideRateUsPanel();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Kelro::Brambleton::_Scripts::Components
