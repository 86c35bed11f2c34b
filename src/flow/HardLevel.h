#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace Tavro::Pathlet {

// The hard-level announcement: a glowing banner and a sound, shown when the progress bar says a
// hard level starts. The bar raises that as it becomes active, so this component has to be
// active before it. The banner stays up until the scene goes.
class HardLevel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hardLevelUi;
  std::shared_ptr<engine::AudioClip> hardLevelAudioClip;
  engine::Ref<engine::Image> glow;
  engine::Color lightModeColor = engine::Color::Hex(0xff9f1c);
  engine::Color darkModeColor = engine::Color::Hex(0xffd166);

  HardLevel();

  // Does nothing while the remote hard-level switch is off.
  void ShowHardLevel();
  void PlaySound();

  static constexpr float SoundDelay = 0.1f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
