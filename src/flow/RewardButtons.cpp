/*
 * Handles presses on the hint and skip buttons and the opening and closing of the no-ad pop-up. A
 * press records the wanted reward in Variables::rewardType, announces an open UI and asks the ad
 * facade for a rewarded ad; it grants nothing itself. The shared base connects the click and
 * counts failures towards the attention animation.
 */
#include "ads/AdsCaller.h"
#include "flow/Hint.h"
#include "flow/NoAd.h"
#include "flow/PaidAidButton.h"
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

}  // namespace

void PaidAidButton::OnEnable() {
  _button = gameObject().GetComponent<engine::Button>();
  if (engine::Button* button = _button.get()) button->AddListener(this, &PaidAidButton::Press);
  EventManager::onLevelFail.Subscribe(this, &PaidAidButton::LevelFail);
}

void PaidAidButton::OnDisable() {
  if (engine::Button* button = _button.get()) button->RemoveListener(this, &PaidAidButton::Press);
  EventManager::onLevelFail.Unsubscribe(this, &PaidAidButton::LevelFail);
}

// Once the animation is on, the count stops.
void PaidAidButton::LevelFail() {
  engine::Animator* attention = hintAnimator.get();
  if (attention && attention->enabled()) return;
  ++currentFailCounter;
  // With SkipButton's default threshold of 10, the tenth failure counted switches the animation
  // on. Without an animator the count just keeps rising.
  if (currentFailCounter >= FailuresForAttention() && attention) attention->SetEnabled(true);
}

void PaidAidButton::PlayClick() const {
  Play(audioClip);
}

void Hint::ButtonClicked() {
  EventManager::InvokeUiOpen(true);
  // Set before the ad is requested, so the choice is already in place when the ad answers.
  Variables::rewardType = Variables::ObjectType::Hint;
  AskForRewardedAd();
  PlayClick();
}

void SkipButton::SkipButtonClick() {
  PlayClick();
  Variables::rewardType = Variables::ObjectType::SkipLevel;
  EventManager::InvokeUiOpen(true);
  AskForRewardedAd();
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
