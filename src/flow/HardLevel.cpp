/*
 * Answers the hard-level signal by tinting the glow for the current theme, showing the banner and
 * playing a sound slightly later. It listens only while enabled.
 */
#include "flow/HardLevel.h"

#include "flow/PrefsHandler.h"
#include "puzzle/EventManager.h"
#include "services/GameManager.h"
#include "shell/SoundManager.h"

namespace Tavro::Pathlet {

HardLevel::HardLevel() {
  RegisterMethod("PlaySound", [this] { PlaySound(); });
}

void HardLevel::OnEnable() {
  EventManager::onShowHardLevel.Subscribe(this, &HardLevel::ShowHardLevel);
}

void HardLevel::OnDisable() {
  EventManager::onShowHardLevel.Unsubscribe(this, &HardLevel::ShowHardLevel);
}

void HardLevel::ShowHardLevel() {
  const GameManager* tuning = GameManager::instance;
  // With no GameManager the switch counts as off, so nothing is shown.
  if (!tuning || !tuning->isToShowHardLevel) return;
  // The theme is read once here; a change while the banner is up does not recolour the glow.
  if (engine::Image* light = glow.get())
    light->color = PrefsHandler::GetBool(PrefsHandler::IsDarkMode) ? darkModeColor : lightModeColor;
  if (engine::GameObject* banner = hardLevelUi.get()) banner->SetActive(true);
  Invoke("PlaySound", SoundDelay);
}

void HardLevel::PlaySound() {
  if (SoundManager::Instance) SoundManager::Instance->PlayAudioClip(hardLevelAudioClip);
}

}  // namespace Tavro::Pathlet
