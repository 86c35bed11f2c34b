#include "ads/AdmobManager.h"

#include "ads/AppOpenAdCaller.h"
#include "ads/Callbacks.h"
#include "ads/internal/MainLoopRelay.h"
#include "platform/adnetworks/AdSdks.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "services/AnalyticsManager.h"
#include "services/GameManager.h"

namespace {
engine::PrimaryAdSdk& PrimarySdk() {
  return engine::AdSdks::Primary();
}
}  // namespace

void AdmobManager::Start() {
  engine::DontDestroyOnLoad(gameObject());
  // Assigned unconditionally, so the latest instance to start is the one reached through Instance.
  Instance = this;
  engine::ProgressionAnalytics::Initialize();
  PrimarySdk().Initialize(MainLoopRelay::Bind(this, &AdmobManager::OnInitializationComplete));
}

void AdmobManager::OnDestroy() {
  // An older instance may be destroyed after a newer one has registered, and must not clear the
  // newer one's entry.
  if (Instance == this) Instance = nullptr;
}

void AdmobManager::OnInitializationComplete() {
  PrintStatus("Admob Initialize Successfully");
  _isAdmobInitialized = true;
  LoadAds();
}

void AdmobManager::LoadAds() {
  CreateInterstitial();
  RequestRewarded();
  // The banner is optional: without a GameManager, or with its switch off, none is requested here.
  if (GameManager::instance && GameManager::instance->isToShowCollapsableBanner)
    RequestBanner(true);
  if (AppOpenAdCaller* appOpen = appOpenAdCaller.get()) appOpen->InitAppOpen();
}

engine::AdRequest AdmobManager::CreateAdRequest() {
  return engine::AdRequest::Builder().AddKeyword(std::string(RequestKeyword)).Build();
}

void AdmobManager::PrintStatus(std::string_view msg) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->ShowLogs(msg);
}

void AdmobManager::SendPaidEvent(const engine::AdValue& adValue, AdFormat adFormat,
                                 const std::string& adUnit) {
  // The pointer refers to the caller's value, which for the handlers here is their own parameter,
  // so it is good only until this call returns.
  if (AnalyticsManager::Instance)
    AnalyticsManager::Instance->RevReport_Admob(&adValue, adFormat, adUnit);
}

// Interstitials. A failed load is not retried on a timer: the next readiness question that
// finds nothing showable asks again.

void AdmobManager::CreateInterstitial() {
  PrintStatus("Admob RequestInterstitial");
  // The held interstitial is given up before the next is requested, so none is held until
  // OnInterstitialLoad delivers one. RequestRewarded differs in this.
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd.reset();
  }
  PrimarySdk().LoadInterstitial(interstitialAdID, CreateAdRequest(),
                                MainLoopRelay::Bind(this, &AdmobManager::OnInterstitialLoad));
}

void AdmobManager::OnInterstitialLoad(std::shared_ptr<engine::InterstitialAd> ad,
                                      std::optional<engine::LoadAdError> error) {
  // A failure shows up either as an error or as an empty pointer. Both paths return before
  // _interstitialAd is assigned, so a failed load cannot displace an ad delivered by another.
  if (error) {
    PrintStatus("Interstitial ad failed to load with error: " + error->GetMessage());
    return;
  }
  if (!ad) {
    PrintStatus("Interstitial ad failed to load.");
    return;
  }
  PrintStatus("Interstitial ad loaded.");
  // Several loads may be under way; the last one to finish is the one held.
  _interstitialAd = std::move(ad);
  // The events belong to the ad object and not to the SDK, so they have to be attached again for
  // each ad that arrives.
  _interstitialAd->OnAdFullScreenContentClosed.Add(
      MainLoopRelay::Bind(this, &AdmobManager::OnInterstitialClosed));
  _interstitialAd->OnAdFullScreenContentFailed.Add(
      MainLoopRelay::Bind(this, &AdmobManager::OnInterstitialShowFailed));
  _interstitialAd->OnAdPaid.Add(MainLoopRelay::Bind(this, &AdmobManager::OnInterstitialPaid));
}

void AdmobManager::OnInterstitialClosed() {
  PrintStatus("Interstitial ad closed.");
  // An interstitial can be shown only once, so closing it starts the load of its successor.
  CreateInterstitial();
}

// Starts no load itself. The next IsInterstitialReady call does that if the held ad can no longer
// be shown.
void AdmobManager::OnInterstitialShowFailed(engine::AdError error) {
  PrintStatus("Interstitial ad failed to show with error: " + error.GetMessage());
}

void AdmobManager::OnInterstitialPaid(engine::AdValue value) {
  SendPaidEvent(value, AdFormat::Interstitial, interstitialAdID);
}

// Holding an ad is not enough, as it must also report that it can be shown. If it does not,
// CreateInterstitial discards it and requests another, and the answer is false because the new ad
// can only serve a later call.
bool AdmobManager::IsInterstitialReady() {
  if (_interstitialAd && _interstitialAd->CanShowAd()) return true;
  CreateInterstitial();
  return false;
}

void AdmobManager::ShowInterstitial() {
  PrintStatus("Admob Show Interstitial Low");
  if (!IsInterstitialReady()) {
    PrintStatus("Interstitial Failed");
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendFailedInterEvent();
    return;
  }
  AppOpenAdCaller::IsInterstitialAdPresent = true;
  // The readiness check above returned true, which guarantees that the pointer is not null here.
  _interstitialAd->Show();
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendShowingInterAdmobEvent();
}

// Rewarded videos.

void AdmobManager::RequestRewarded() {
  PrintStatus("Admob RequestRewarded");
  // The video held so far stays until the new one arrives.
  PrimarySdk().LoadRewarded(rewardedAdID, CreateAdRequest(),
                            MainLoopRelay::Bind(this, &AdmobManager::OnRewardedLoad));
}

void AdmobManager::OnRewardedLoad(std::shared_ptr<engine::RewardedAd> ad,
                                  std::optional<engine::LoadAdError> error) {
  if (error) {
    PrintStatus("Rewarded ad failed to load with error: " + error->GetMessage());
    return;
  }
  if (!ad) {
    PrintStatus("Rewarded ad failed to load.");
    return;
  }
  PrintStatus("Rewarded ad loaded.");
  _rewardedAd = std::move(ad);
  _rewardedAd->OnAdFullScreenContentClosed.Add(
      MainLoopRelay::Bind(this, &AdmobManager::OnRewardedClosed));
  _rewardedAd->OnAdFullScreenContentFailed.Add(
      MainLoopRelay::Bind(this, &AdmobManager::OnRewardedShowFailed));
  _rewardedAd->OnAdPaid.Add(MainLoopRelay::Bind(this, &AdmobManager::OnRewardedPaid));
}

void AdmobManager::OnRewardedClosed() {
  RequestRewarded();
  PrintStatus("Rewarded ad closed.");
}

void AdmobManager::OnRewardedShowFailed(engine::AdError error) {
  PrintStatus("Rewarded ad failed to show with error: " + error.GetMessage());
}

void AdmobManager::OnRewardedPaid(engine::AdValue value) {
  SendPaidEvent(value, AdFormat::Rewarded, rewardedAdID);
}

// Like IsInterstitialReady, a negative answer also sends a request, but the video held so far is
// kept until OnRewardedLoad replaces it.
bool AdmobManager::IsRewardedAdReady() {
  if (_rewardedAd && _rewardedAd->CanShowAd()) return true;
  RequestRewarded();
  return false;
}

void AdmobManager::ShowRewardedAd() {
  // Tested before the readiness check, which would otherwise start a load on an SDK that has not
  // finished initialising.
  if (!_isAdmobInitialized) {
    PrintStatus("No Video Ad Available");
    return;
  }
  PrintStatus(std::string("Admob ShowRewardedAd:") + (IsRewardedAdReady() ? "True" : "False"));
  if (!IsRewardedAdReady()) {
    PrintStatus("Rewarded Failed");
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendFailedRewardedEvent();
    return;
  }
  // The flag is raised for rewarded videos too, despite its name.
  AppOpenAdCaller::IsInterstitialAdPresent = true;
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendShowingRewardedAdmobEvent();
  // The reward has its own callback, separate from the closed event. Closing a video reloads
  // through OnRewardedClosed but grants nothing by itself.
  _rewardedAd->Show(MainLoopRelay::Bind(this, &AdmobManager::OnUserEarnedReward));
}

// The network's reward details are ignored; what the player receives is left to Callbacks.
void AdmobManager::OnUserEarnedReward(engine::Reward /*reward*/) {
  if (Callbacks::Instance) Callbacks::Instance->RewardedAdWatched();
}
