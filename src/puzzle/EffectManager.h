#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tavro::Pathlet {

// What the player hears and feels at the end of an attempt: the pass sound, the confetti and a
// light tap on a win; the fail sound and a rejection buzz on a failed attempt. The sound follows
// the sound setting inside the sound service; the haptics follow "IsHaptics" here.
class EffectManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> confetti;  // authored inactive; shown once, at the win
  std::shared_ptr<engine::AudioClip> failAudio;
  std::shared_ptr<engine::AudioClip> passAudio;

  // onPathCompleted also comes with false after every segment but the last: that is no win.
  void LevelCompleteEffect(bool isCompleted);
  void LevelFailEffect();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
