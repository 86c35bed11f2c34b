#include "ads/AdsCaller.h"
#include "flow/Hint.h"
#include "flow/NoAd.h"
#include "flow/SkipButton.h"
#include "flow/Variables.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Vibration.h"
#include "puzzle/EventManager.h"
#include "shell/SoundManager.h"

// The two paid aids and the pop-up that stands in when no rewarded ad can play.

namespace Tavro::Pathlet {
namespace {

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (SoundManager::Instance) SoundManager::Instance->PlayAudioClip(clip);
}

void AskForRewardedAd() {
  if (AdsCaller::Instance) AdsCaller::Instance->ShowRewardedAd();
}

// One more failure while the animation is off; at the threshold it comes on (and the count
// stops there).
void CountFailure(std::int32_t& counter, std::int32_t threshold,
                  const engine::Ref<engine::Animator>& animator) {
  engine::Animator* attention = animator.get();
  if (attention && attention->enabled()) return;
  ++counter;
  if (counter >= threshold && attention) attention->SetEnabled(true);
}

}  // namespace

void Hint::OnEnable() {
  _button = gameObject().GetComponent<engine::Button>();
  if (engine::Button* button = _button.get()) button->AddListener(this, &Hint::ButtonClicked);
  EventManager::onLevelFail.Subscribe(this, &Hint::LevelFail);
}

void Hint::OnDisable() {
  if (engine::Button* button = _button.get()) button->RemoveListener(this, &Hint::ButtonClicked);
  EventManager::onLevelFail.Unsubscribe(this, &Hint::LevelFail);
}

void Hint::ButtonClicked() {
  EventManager::InvokeUiOpen(true);
  Variables::rewardType = Variables::ObjectType::Hint;
  AskForRewardedAd();
  Play(audioClip);
}

void Hint::LevelFail() {
  CountFailure(currentFailCounter, hintOnLevelFail, hintAnimator);
}

void SkipButton::OnEnable() {
  _button = gameObject().GetComponent<engine::Button>();
  if (engine::Button* button = _button.get())
    button->AddListener(this, &SkipButton::SkipButtonClick);
  EventManager::onLevelFail.Subscribe(this, &SkipButton::LevelFail);
}

void SkipButton::OnDisable() {
  if (engine::Button* button = _button.get())
    button->RemoveListener(this, &SkipButton::SkipButtonClick);
  EventManager::onLevelFail.Unsubscribe(this, &SkipButton::LevelFail);
}

void SkipButton::SkipButtonClick() {
  Play(audioClip);
  Variables::rewardType = Variables::ObjectType::SkipLevel;
  EventManager::InvokeUiOpen(true);
  AskForRewardedAd();
}

void SkipButton::LevelFail() {
  CountFailure(currentFailCounter, skipOnLevelFail, hintAnimator);
}

void NoAd::OnEnable() {
  engine::Vibration::Pop();
}

void NoAd::CloseMe() {
  Play(audioClip);
  EventManager::InvokeBlockUserInput(false);
  gameObject().SetActive(false);
}

}  // namespace Tavro::Pathlet
