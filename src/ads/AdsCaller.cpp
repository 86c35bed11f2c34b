#include "ads/AdsCaller.h"

#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "flow/PrefsHandler.h"
#include "flow/Variables.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "services/AnalyticsManager.h"
#include "services/GameManager.h"
#include "shell/SharedUI.h"

using Tavro::Pathlet::PrefsHandler;

// A missing network (a test scene without one) has nothing to offer and ignores requests.

AdsCaller::AdsCaller() {
  // The name must match the string passed to Invoke in ShowRewardedAd, since the delayed call
  // finds the method by it.
  RegisterMethod("SetRewardedBool", [this] { SetRewardedBool(); });
}

void AdsCaller::Start() {
  // A later instance leaves before DontDestroyOnLoad, so it is not kept across scenes.
  if (Instance) return;
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AdsCaller::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsCaller::Update() {
  // A due ad stops the clock, even if StartAdTimer has set _startTimer again in the meantime.
  if (!_startTimer || _adReady) return;
  _time -= engine::Time::deltaTime();
  if (_time > 0) return;
  _startTimer = false;
  _adReady = true;
}

void AdsCaller::StartAdTimer() {
  // A running countdown is not restarted: with 20 seconds left, another call leaves 20 seconds.
  if (_startTimer) return;
  const GameManager* tuning = GameManager::instance;
  // Without a configuration nothing is armed, and the first-countdown mark stays unset for a later
  // call.
  if (!tuning) return;
  const int levelNumber = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber, 0);
  std::int64_t duration;
  if (!PrefsHandler::GetBool(PrefsHandler::FirstAdWatched)) {
    // Marks that the installation's first countdown was armed, not that an ad was seen.
    engine::Log::Info("First Ad timer: " + std::to_string(tuning->firstAdTime));
    PrefsHandler::SetBool(PrefsHandler::FirstAdWatched, true);
    duration = tuning->firstAdTime;
  } else {
    // The limit is exclusive: a stored level number of 25 still uses adTimer, and 26 is the first
    // to use adTimerAfter25Levels.
    duration = levelNumber > 25 ? tuning->adTimerAfter25Levels : tuning->adTimer;
  }
  _time = static_cast<float>(duration);
  _startTimer = true;
}

// Drops an ad that was due and counts from the full length. The flags go first because
// StartAdTimer returns at once while _startTimer is set.
void AdsCaller::ResetAdTimer() {
  _startTimer = false;
  _adReady = false;
  StartAdTimer();
}

void AdsCaller::ShowTimerAd() {
  if (!_adReady) return;
  // Stays due when nothing is available, so the next completion asks again.
  if (!IsInterstitialAdAvailable()) return;
  // Both flags must be clear before StartAdTimer below: the first would make it return early, the
  // second would keep Update from counting.
  _startTimer = false;
  _adReady = false;
  ShowInterstitialAd();
  StartAdTimer();
}

bool AdsCaller::IsInterstitialAdAvailable() {
  if (AdsManager::Instance && AdsManager::Instance->IsInterstitialReady()) return true;
  return AdmobManager::Instance && AdmobManager::Instance->IsInterstitialReady();
}

void AdsCaller::ShowInterstitialAd() {
  if (AdsManager::Instance && AdsManager::Instance->IsInterstitialReady()) {
    AdsManager::Instance->ShowInterstitial();
    return;
  }
  // AdmobManager makes its own readiness check and reports the failure if it has nothing to show.
  if (AdmobManager::Instance) AdmobManager::Instance->ShowInterstitial();
}

void AdsCaller::ShowBanner() {
  if (AdsManager::Instance) AdsManager::Instance->ShowBanner();
}

void AdsCaller::HideBanner() {
  if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}

void AdsCaller::ShowRectBanner() {
  // In single-banner mode the bottom banner makes way for the rectangle. DestroyRectBanner does
  // not bring it back.
  if (GameManager::instance && GameManager::instance->isToShowSingleBanner) HideBanner();
  if (AdsManager::Instance) AdsManager::Instance->ShowMREC();
}

void AdsCaller::PlaceRectBanner(engine::Vec2 topLeftDp, float widthDp) {
  if (AdsManager::Instance) AdsManager::Instance->PlaceMREC(topLeftDp, widthDp);
}

void AdsCaller::DestroyRectBanner() {
  if (AdsManager::Instance) AdsManager::Instance->HideMREC();
}

void AdsCaller::ShowRewardedAd() {
  engine::Log::Info("Show Rewarded ad");
  if (_isRewardedAdCall) return;
  // Guards against a double tap only; it is not held for the length of the video.
  _isRewardedAdCall = true;
  // Further calls are ignored for 0.3 seconds, whichever branch below is taken.
  Invoke("SetRewardedBool", 0.3f);
  if (AdsManager::Instance && AdsManager::Instance->IsRewardedAdAvailable()) {
    AdsManager::Instance->ShowRewardedAd();
    return;
  }
  if (AdmobManager::Instance && AdmobManager::Instance->IsRewardedAdReady()) {
    AdmobManager::Instance->ShowRewardedAd();
    return;
  }
  if (SharedUI::Instance) SharedUI::Instance->SubMenu(Variables::NoAd);
  // Reported here because AdmobManager::ShowRewardedAd, which reports its own failures, is not
  // called on this path.
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendFailedRewardedEvent();
}

bool AdsCaller::IsRewardedAdAvailable() {
  if (AdsManager::Instance && AdsManager::Instance->IsRewardedAdAvailable()) return true;
  return AdmobManager::Instance && AdmobManager::Instance->IsRewardedAdReady();
}

void AdsCaller::ShowAdUI() {
  // A snapshot: the indicator keeps this state until ShowAdUI is called again.
  const bool available = IsInterstitialAdAvailable();
  if (engine::GameObject* indicator = adsUI.get()) indicator->SetActive(available);
}
