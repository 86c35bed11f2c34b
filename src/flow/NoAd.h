#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Tavro::Pathlet {

// The pop-up that stands in for a rewarded ad when neither network has one. It buzzes when it
// opens, whatever the haptics setting says.
class NoAd : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> audioClip;

  // The close control's action.
  void CloseMe();

 protected:
  void OnEnable() override;
};

}  // namespace Tavro::Pathlet
