#include <climits>

#include "ads/AdsManager.h"
#include "ads/AppOpenAdCaller.h"
#include "ads/Callbacks.h"
#include "ads/internal/MainLoopRelay.h"
#include "platform/adnetworks/AdSdks.h"
#include "platform/core/Log.h"
#include "services/AnalyticsManager.h"

// The mediation network's rewarded videos, bottom banner and medium rectangle.

namespace {
engine::MediationAdSdk& MediationNetwork() {
  return engine::AdSdks::Mediation();
}
}  // namespace

// The handlers are added before the first load is requested, so its outcome cannot arrive unheard.
// From then on the events themselves ask for the next video.
void AdsManager::InitializeRewardedAds() {
  auto& events = MediationNetwork().Rewarded;
  events.OnAdLoadedEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnRewardedAdLoadedEvent));
  events.OnAdLoadFailedEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnRewardedAdFailedEvent));
  events.OnAdDisplayFailedEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::OnRewardedAdFailedToDisplayEvent));
  events.OnAdDisplayedEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnRewardedAdDisplayedEvent));
  events.OnAdHiddenEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnRewardedAdDismissedEvent));
  events.OnAdReceivedRewardEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::OnRewardedAdReceivedRewardEvent));
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  MediationNetwork().LoadRewardedAd(rewardedAdUnitId);
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const engine::MaxAdInfo&) {
  PrintStatus("Rewarded ad loaded");
  // A success ends the run of failures, so the next failure counts as attempt 1 again.
  _rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, const engine::MaxErrorInfo& error) {
  PrintStatus("Rewarded ad failed to load with error code: " + error.ToString());
  // Counted before the delay is worked out: the first failure asks RetryDelay for attempt 1, the
  // third in a row for attempt 3. The counter stops at INT_MAX because a step past it would be
  // signed overflow, which is undefined.
  if (_rewardedRetryAttempt < INT_MAX) ++_rewardedRetryAttempt;
  Invoke("LoadRewardedAd", RetryDelay(_rewardedRetryAttempt));
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                  const engine::MaxErrorInfo& error,
                                                  const engine::MaxAdInfo&) {
  PrintStatus("Rewarded ad failed to display with error code: " + error.ToString());
  LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const engine::MaxAdInfo&) {
  AppOpenAdCaller::IsInterstitialAdPresent = true;
  PrintStatus("Rewarded ad displayed");
}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&, const engine::MaxAdInfo&) {
  PrintStatus("Rewarded ad dismissed");
  LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::MaxReward&,
                                                 const engine::MaxAdInfo&) {
  // Nothing is paid here: Callbacks delays the payout by 0.2 s and reads the reward type only
  // then.
  if (Callbacks::Instance) Callbacks::Instance->RewardedAdWatched();
  PrintStatus("Rewarded ad received reward");
}

bool AdsManager::IsRewardedAdAvailable() {
  return MediationNetwork().IsRewardedAdReady(rewardedAdUnitId);
}

void AdsManager::ShowRewardedAd() {
  // Raised before the show call as well as in the displayed event, because that event waits in the
  // main queue and could run later than an app-open attempt.
  AppOpenAdCaller::IsInterstitialAdPresent = true;
  MediationNetwork().ShowRewardedAd(rewardedAdUnitId);
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendShowingRewardedApplovinEvent();
}

// Banners: the network loads and refreshes them itself; show and hide only change visibility.

void AdsManager::InitializeBannerAds() {
  PrintStatus("InitializeSimpleBannerAds Max");
  MediationNetwork().CreateBanner(bannerAdUnitId, engine::MaxBannerPosition::BottomCenter);
  // All four channels are zero, so the area behind the banner is fully transparent.
  MediationNetwork().SetBannerBackgroundColor(bannerAdUnitId, engine::Color{0, 0, 0, 0});
}

void AdsManager::ShowBanner() {
  MediationNetwork().ShowBanner(bannerAdUnitId);
}

void AdsManager::HideBanner() {
  MediationNetwork().HideBanner(bannerAdUnitId);
}

void AdsManager::DestroyBanner() {
  MediationNetwork().DestroyBanner(bannerAdUnitId);
}

void AdsManager::InitializeMRecAds() {
  MediationNetwork().CreateMRec(mRecAdUnitId, engine::MaxBannerPosition::Centered);
  // Each call creates the rectangle, but only the first adds the handlers; a second set would run
  // every handler twice per event.
  if (_isRectBannerInitialized) return;
  _isRectBannerInitialized = true;
  auto& events = MediationNetwork().MRec;
  events.OnAdLoadedEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnRectBannerAdLoadedEvent));
  events.OnAdLoadFailedEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::OnRectBannerAdLoadFailedEvent));
  events.OnAdCollapsedEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::OnRectBannerAdCollapsedEvent));
  events.OnAdExpandedEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnRectBannerAdExpandedEvent));
}

// The medium rectangle's lines go to the engine log whatever the status log switch says.

void AdsManager::OnRectBannerAdLoadedEvent(const std::string&, const engine::MaxAdInfo&) {
  engine::Log::Info("Max simple banner is loaded");
  _isRectBannerReady = true;
}

void AdsManager::OnRectBannerAdLoadFailedEvent(const std::string&, const engine::MaxErrorInfo&) {
  engine::Log::Info("Max simple banner is failed");
  _isRectBannerReady = false;
}

// An expanded and closed rectangle is not shown again until the network reports it loaded.
void AdsManager::OnRectBannerAdCollapsedEvent(const std::string&, const engine::MaxAdInfo&) {
  engine::Log::Info("Max simple banner is collapsed");
  _isRectBannerReady = false;
}

void AdsManager::OnRectBannerAdExpandedEvent(const std::string&, const engine::MaxAdInfo&) {
  engine::Log::Info("Max simple banner is Expanded");
}

void AdsManager::ShowMREC() {
  // A call made before the load is dropped, not remembered: the loaded handler only sets the flag,
  // so the caller has to ask again.
  if (_isRectBannerReady) MediationNetwork().ShowMRec(mRecAdUnitId);
}

void AdsManager::PlaceMREC(engine::Vec2 topLeftDp, float widthDp) {
  MediationNetwork().UpdateMRecLayout(mRecAdUnitId, topLeftDp, widthDp);
}

void AdsManager::HideMREC() {
  // Not tied to the ready flag, so a rectangle still on screen after the flag has dropped can be
  // hidden too.
  MediationNetwork().HideMRec(mRecAdUnitId);
}
