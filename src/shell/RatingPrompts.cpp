/*
 * RatingCaller and RateUsInvoker only activate a panel object; RateUsHandler takes over from its
 * OnEnable. A star press goes through FillImage, which lights stars, reports the count and then
 * branches on the threshold, but both branches end in a delayed ClosePanel that hands over to
 * ThanksPanel. The stored HasRatedBefore flag links the parts: FillImage writes it and
 * RateUsInvoker reads it.
 */
#include <charconv>
#include <string>

#include "flow/PrefsHandler.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "services/AnalyticsManager.h"
#include "shell/RateUsHandler.h"
#include "shell/RateUsInvoker.h"
#include "shell/RatingCaller.h"
#include "shell/SoundManager.h"
#include "shell/ThanksPanel.h"

// The rate-us prompt: who opens it, the panel with its stars, and the thank-you panel after it.

using Tavro::Pathlet::PrefsHandler;

namespace {

void PlaySharedClick() {
  if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->buttonClickAudio);
}

void SendRateUsEvent(const std::string& msg) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->RateUsEvent(msg);
}

// A star count as a number is written: 4 as "4", a fraction in its shortest form ("2.5").
std::string StarsText(float stars) {
  // The shortest form of a float fits well within 32 characters; a failed conversion would give an
  // empty string.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, stars);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

namespace Kelro::Brambleton::_Scripts::Components {

void RatingCaller::Awake() {
  Instance = this;
}

void RatingCaller::OnDestroy() {
  // A newer instance may have replaced this one already, and its pointer must survive this
  // destruction.
  if (Instance == this) Instance = nullptr;
}

void RatingCaller::ShowRateUsPanel() {
  engine::Log::Info("Hoirateus");
  SetActive(rateUsPanel, true);
}

void RatingCaller::HideRateUsPanel() {
  SetActive(rateUsPanel, false);
}

}  // namespace Kelro::Brambleton::_Scripts::Components

void RateUsInvoker::OnEnable() {
  if (engine::PlayerPrefs::GetInt(PrefsHandler::HasRatedBefore) != 1) SetActive(rateUsPanel, true);
}

RateUsHandler::RateUsHandler() {
  RegisterMethod("ClosePanel", [this] { ClosePanel(); });
}

void RateUsHandler::OnEnable() {
  if (engine::GameObject* later = laterBtn.get()) {
    later->SetActive(false);
    engine::Tweens::Kill(*later);
  }
  // The delayed call is held by its own handle and has to be stopped through it. Left running, a
  // call from an opening 1.5 s ago would show the button after 0.5 s instead of 2.
  _laterReveal.Kill();
  _laterReveal = engine::Tweens::DelayedCall(
      LaterButtonDelay, [later = laterBtn] { SetActive(later, true); }, true);
}

void RateUsHandler::FillImage(float fillAmount) {
  const float stars = fillAmount * 5;
  // A fraction of 0.8 gives 4 stars and lights indices 0 to 3; 0.5 gives 2.5 and lights three,
  // because index 2 is still below 2.5.
  for (size_t i = 0; i < AllStars.size() && static_cast<float>(i) < stars; ++i)
    SetActive(AllStars[i], true);
  SendRateUsEvent("RateUs_Stars_" + StarsText(stars));
  if (fillAmount >= ReviewThreshold) {
    // Stored only from the threshold up: after 0.6 the flag stays as it was, so RateUsInvoker can
    // still open the prompt another time.
    engine::PlayerPrefs::SetInt(PrefsHandler::HasRatedBefore, 1);
    SendRateUsEvent("RateUs_Panel_Opened");
    RateUs();
    PlaySharedClick();
    Invoke("ClosePanel", CloseDelay);
  } else {
    LaterClick();
  }
  SetActive(Hand, false);
}

void RateUsHandler::RateUs() {
  PlaySharedClick();
  SetActive(reviewManager, true);
  engine::Log::Info("RAteUsMa enabke review: ");
}

void RateUsHandler::LaterClick() {
  engine::Log::Info("RateUs_Panel_Closed");
  PlaySharedClick();
  Invoke("ClosePanel", CloseDelay);
}

// Closes at once and bypasses ClosePanel, so no thank-you panel follows.
void RateUsHandler::CloseThis() {
  engine::Log::Info("RateUs_Panel_Closed");
  PlaySharedClick();
  gameObject().SetActive(false);
}

void RateUsHandler::ClosePanel() {
  gameObject().SetActive(false);
  if (ThanksPanel* thanks = thanksPanel.get()) thanks->ShowThanksPanel();
}

void ThanksPanel::ShowThanksPanel() {
  SetActive(panel, true);
  // The lambda holds the reference, not a raw pointer, and resolves it when the delay ends, as the
  // animator may be gone by then.
  engine::Tweens::DelayedCall(
      HeartDelay,
      [heart = heartAnim] {
        if (engine::Animator* animation = heart.get()) animation->SetEnabled(true);
      },
      true);
}

void ThanksPanel::CloseThanksPanel() {
  SetActive(panel, false);
  PlaySharedClick();
}
