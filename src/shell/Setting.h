#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

// The settings panel that shows each switch by swapping an "on" and an "off" object, with the
// theme button's icon turning half a turn at each switch. Everything shown comes from the stored
// flags, read afresh on every activation and press. The game's input stays blocked while the
// panel is active, however it is closed. The buttons call the operations below (bound where the
// panel is authored).
class Setting : public engine::Component {
 public:
  engine::Ref<engine::GameObject> soundOn, soundOff;
  engine::Ref<engine::GameObject> hapticsOn, hapticsOff;
  std::shared_ptr<engine::AudioClip> buttonClickAudio;
  engine::Ref<engine::Transform> modeIcon;
  float darkModeZRotation = 180;  // world angle of the icon for the dark theme, degrees
  float lightModeZRotation = 0;
  engine::Vec3 zOffsetVector{0, 0, 180};  // turned by at each theme switch; z is the screen axis

  static constexpr float ModeTurnSeconds = 0.2f;

  // Shows the stored sound setting and sets the music's volume to it (1 or 0).
  void SetSoundUi();
  void SetHapticUi();
  void SoundButtonClick();
  // Switching haptics on gives one pop.
  void HapticButtonClick();
  void ModeButtonClick();
  // Turns the icon and tells the themes and the HUD the stored theme.
  void SetModeUi();
  void OpenPrivacyPolicy();
  // Click, then the deactivation's release of the input and music restart, then onUiOpen false.
  void CloseSetting();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
