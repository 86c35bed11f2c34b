#include "flow/PrefsHandler.h"
#include "platform/core/Log.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/Vibration.h"
#include "platform/tween/Tweens.h"
#include "puzzle/EventManager.h"
#include "shell/Setting.h"
#include "shell/SharedUI.h"
#include "shell/SoundManager.h"
#include "shell/internal/SettingSliderMenu.h"

// The two settings panels and the steps they share.

using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::PrefsHandler;

namespace {

bool Stored(std::string_view key) {
  return PrefsHandler::GetBool(key);
}

// A toggle writes the inverse of what is stored now; returns what was stored before.
bool Toggle(std::string_view key) {
  const bool was = Stored(key);
  PrefsHandler::SetBool(key, !was);
  return was;
}

void PlayPanelClick(const std::shared_ptr<engine::AudioClip>& clip) {
  if (SoundManager::Instance) SoundManager::Instance->PlayAudioClip(clip);
}

void Show(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off,
          bool isOn) {
  if (engine::GameObject* o = on.get()) o->SetActive(isOn);
  if (engine::GameObject* o = off.get()) o->SetActive(!isOn);
}

// Enables or disables the image components and leaves their objects active, unlike the overload
// above.
void Show(const engine::Ref<engine::Image>& on, const engine::Ref<engine::Image>& off, bool isOn) {
  if (engine::Image* image = on.get()) image->SetEnabled(isOn);
  if (engine::Image* image = off.get()) image->SetEnabled(!isOn);
}

void SlideKnob(const engine::Ref<engine::Transform>& knob, float x) {
  if (engine::Transform* t = knob.get())
    engine::Tweens::DOLocalMoveX(*t, x, SettingSliderMenu::KnobSeconds);
}

void SwitchHaptics() {
  const bool wasOn = Toggle(PrefsHandler::IsHaptics);
  // Toggle returns the old value, so false here means haptics have just been switched on.
  if (!wasOn) engine::Vibration::Pop();
}

void OpenPrivacyPolicyLink() {
  if (!SharedUI::Instance) {
    engine::Log::Error("Settings: no menu registry to read the privacy-policy address from");
    return;
  }
  engine::Browser::OpenURL(SharedUI::Instance->privacyPolicyLink);
}

void OpenPanel() {
  EventManager::InvokeBlockUserInput(true);
}

// However the panel was closed: the input is released and the music restarts (when sound is on).
void ReleasePanel() {
  EventManager::InvokeBlockUserInput(false);
  if (SoundManager::Instance) SoundManager::Instance->PlayBgSound();
}

// Deactivating the panel runs its OnDisable, and with it ReleasePanel, before the next line.
// Listeners to the UI event therefore find the input already released.
void ClosePanel(engine::Component& panel, const std::shared_ptr<engine::AudioClip>& click) {
  PlayPanelClick(click);
  panel.gameObject().SetActive(false);
  EventManager::InvokeUiOpen(false);
}

}  // namespace

void Setting::OnEnable() {
  OpenPanel();
  SetSoundUi();
  SetHapticUi();
  // An absolute angle, unlike the relative turn in SetModeUi: each opening puts the icon where the
  // stored theme wants it, whatever turns came before. No theme event is sent here, since nothing
  // has changed.
  if (engine::Transform* icon = modeIcon.get())
    icon->SetRotation(Stored(PrefsHandler::IsDarkMode) ? darkModeZRotation : lightModeZRotation);
}

void Setting::OnDisable() {
  ReleasePanel();
}

void Setting::SetSoundUi() {
  Show(soundOn, soundOff, Stored(PrefsHandler::IsSound));
  if (SoundManager::Instance) SoundManager::Instance->SetBgVolume();
}

void Setting::SetHapticUi() {
  Show(hapticsOn, hapticsOff, Stored(PrefsHandler::IsHaptics));
}

void Setting::SoundButtonClick() {
  Toggle(PrefsHandler::IsSound);
  SetSoundUi();
  PlayPanelClick(buttonClickAudio);
}

void Setting::HapticButtonClick() {
  SwitchHaptics();
  SetHapticUi();
  PlayPanelClick(buttonClickAudio);
}

void Setting::ModeButtonClick() {
  Toggle(PrefsHandler::IsDarkMode);
  // Kept apart from the theme itself, so the first successful fetch knows to leave it alone.
  PrefsHandler::SetBool(PrefsHandler::IsModeChosen, true);
  SetModeUi();
}

void Setting::SetModeUi() {
  const bool isDarkMode = Stored(PrefsHandler::IsDarkMode);
  // Relative to the present angle: with the default offset of 180, an icon at 0 turns to 180 and
  // on the next press to 360, which looks like 0 again. The turn does not depend on the flag, so
  // calling this without a toggle leaves the icon out of step with the theme until the panel is
  // reopened.
  if (engine::Transform* icon = modeIcon.get())
    engine::Tweens::DOLocalRotate(*icon, zOffsetVector.z, ModeTurnSeconds, engine::RotateMode::Fast)
        .SetRelative();
  // Sent even when there is no icon to turn, so the theme still changes.
  EventManager::InvokeGameModeChange(isDarkMode);
}

void Setting::OpenPrivacyPolicy() {
  OpenPrivacyPolicyLink();
}

void Setting::CloseSetting() {
  ClosePanel(*this, buttonClickAudio);
}

void SettingSliderMenu::OnEnable() {
  OpenPanel();
  SetSoundUi();
  SetHapticUi();
}

void SettingSliderMenu::OnDisable() {
  ReleasePanel();
}

void SettingSliderMenu::SetSoundUi() {
  const bool isOn = Stored(PrefsHandler::IsSound);
  Show(soundOn, soundOff, isOn);
  // With the default positions, switching sound on moves the knob from -40 to 40, which is 80
  // units in 0.2 s. OnEnable comes through here too, so a knob out of place slides on opening
  // instead of jumping.
  SlideKnob(soundNob, isOn ? onPosition : offPosition);
}

void SettingSliderMenu::SetHapticUi() {
  const bool isOn = Stored(PrefsHandler::IsHaptics);
  Show(hapticsOn, hapticsOff, isOn);
  SlideKnob(hapticsNob, isOn ? onPosition : offPosition);
}

void SettingSliderMenu::SoundButtonClick() {
  Toggle(PrefsHandler::IsSound);
  PlayPanelClick(buttonClickAudio);
  SetSoundUi();
}

void SettingSliderMenu::HapticButtonClick() {
  SwitchHaptics();
  PlayPanelClick(buttonClickAudio);
  SetHapticUi();
}

void SettingSliderMenu::OpenPrivacyPolicy() {
  OpenPrivacyPolicyLink();
}

void SettingSliderMenu::CloseSettingMenu() {
  ClosePanel(*this, buttonClickAudio);
}
