#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"

namespace Tavro::Pathlet {

// What the hint and skip buttons share: the button on their own object, whose click they handle
// while active, a click sound, and an attention animation that comes on once enough attempts at
// this level have failed and stays on until the scene is reloaded.
class PaidAidButton : public engine::Component {
 public:
  std::int32_t currentFailCounter = 0;         // failures counted while the animation was off
  engine::Ref<engine::Animator> hintAnimator;  // authored switched off
  std::shared_ptr<engine::AudioClip> audioClip;

  void LevelFail();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual std::int32_t FailuresForAttention() const = 0;
  virtual void Clicked() = 0;

  void PlayClick() const;

 private:
  void Press() { Clicked(); }

  engine::Ref<engine::Button> _button;
};

}  // namespace Tavro::Pathlet
