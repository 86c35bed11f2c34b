#include "puzzle/EffectManager.h"

#include <cstdint>
#include <vector>

#include "flow/PrefsHandler.h"
#include "platform/sdk/Vibration.h"
#include "puzzle/EventManager.h"
#include "shell/SoundManager.h"

namespace Tavro::Pathlet {

namespace {

// Off 0 ms, on 115 ms, off 115 ms: one short buzz that reads as "no".
const std::vector<std::int64_t> RejectionBuzzPattern{0, 115, 115};

void PlayThroughSoundService(const std::shared_ptr<engine::AudioClip>& clip) {
  // The sound service lives in the start scene; a scene played on its own has none.
  if (SoundManager::Instance) SoundManager::Instance->PlayAudioClip(clip);
}

}  // namespace

void EffectManager::OnEnable() {
  EventManager::onPathCompleted.Subscribe(this, &EffectManager::LevelCompleteEffect);
  EventManager::onLevelFail.Subscribe(this, &EffectManager::LevelFailEffect);
}

void EffectManager::OnDisable() {
  EventManager::onPathCompleted.Unsubscribe(this, &EffectManager::LevelCompleteEffect);
  EventManager::onLevelFail.Unsubscribe(this, &EffectManager::LevelFailEffect);
}

void EffectManager::LevelCompleteEffect(bool isCompleted) {
  if (!isCompleted) return;
  PlayThroughSoundService(passAudio);
  if (engine::GameObject* effect = confetti.get()) effect->SetActive(true);
  if (PrefsHandler::GetBool(PrefsHandler::IsHaptics)) engine::Vibration::Vibrate();
}

void EffectManager::LevelFailEffect() {
  PlayThroughSoundService(failAudio);
  if (PrefsHandler::GetBool(PrefsHandler::IsHaptics))
    engine::Vibration::VibratePattern(RejectionBuzzPattern, -1);
}

}  // namespace Tavro::Pathlet
