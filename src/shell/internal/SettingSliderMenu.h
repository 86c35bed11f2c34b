#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

// The settings panel that shows each switch as a knob sliding between two places; it has no
// theme control. Unlike Setting it leaves the music's volume alone: switching sound off lets
// the music already playing carry on, and keeps any more from starting. The buttons call the
// operations below (bound where the panel is authored).
class SettingSliderMenu : public engine::Component {
 public:
  engine::Ref<engine::Image> soundOn, soundOff;
  engine::Ref<engine::Image> hapticsOn, hapticsOff;
  std::shared_ptr<engine::AudioClip> buttonClickAudio;
  engine::Ref<engine::Transform> soundNob, hapticsNob;
  float onPosition = 40, offPosition = -40;  // local x of a knob, reference units

  static constexpr float KnobSeconds = 0.2f;

  // Each call slides the knob afresh from wherever it is.
  void SetSoundUi();
  void SetHapticUi();
  void SoundButtonClick();
  void HapticButtonClick();
  void OpenPrivacyPolicy();
  void CloseSettingMenu();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
