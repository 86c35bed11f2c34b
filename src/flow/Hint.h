#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"

namespace Tavro::Pathlet {

// The hint button: a rewarded ad pays for a demonstration of the solution. After
// hintOnLevelFail failures in this scene its attention animation comes on and stays on.
class Hint : public engine::Component {
 public:
  std::int32_t currentFailCounter = 0;
  std::int32_t hintOnLevelFail = 5;
  engine::Ref<engine::Animator> hintAnimator;  // authored switched off
  std::shared_ptr<engine::AudioClip> audioClip;

  void ButtonClicked();
  void LevelFail();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Button> _button;
};

}  // namespace Tavro::Pathlet
