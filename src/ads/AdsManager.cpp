#include "ads/AdsManager.h"

#include <climits>
#include <cmath>
#include <limits>

#include "ads/AppOpenAdCaller.h"
#include "ads/internal/MainLoopRelay.h"
#include "platform/adnetworks/AdSdks.h"
#include "platform/core/SceneManager.h"
#include "services/AnalyticsManager.h"

namespace {
engine::MediationAdSdk& MediationSdk() {
  return engine::AdSdks::Mediation();
}
}  // namespace

// Invoke finds its target by these names, so the string used in OnInterstitialFailedEvent must
// stay the same as the one registered here.
AdsManager::AdsManager() {
  RegisterMethod("LoadInterstitial", [this] { LoadInterstitial(); });
  RegisterMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

void AdsManager::Start() {
  if (!Instance) Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  InitializeMax();
}

void AdsManager::OnDestroy() {
  // Destroying an instance that is not the registered one leaves the registration alone.
  if (Instance == this) Instance = nullptr;
}

void AdsManager::PrintStatus(std::string_view msg) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->ShowLogs(msg);
}

float AdsManager::RetryDelay(std::int32_t attempt) {
  // 2^128 and beyond would be a float's infinity.
  constexpr int Largest = std::numeric_limits<float>::max_exponent - 1;
  // ldexp(1, n) is 2 to the power n: attempt 1 gives 2 seconds, attempt 3 gives 8, and from 127 on
  // the result stays at 2^127, the largest power of two a float can hold.
  return std::ldexp(1.0f, attempt < Largest ? attempt : Largest);
}

void AdsManager::InitializeMax() {
  // Attached before InitializeSdk so that the completion event cannot arrive without a listener.
  MediationSdk().OnSdkInitializedEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::OnMaxSdkInitialized));
  MediationSdk().SetSdkKey(maxSdkKey);
  // Read once, at initialisation; with no AnalyticsManager registered by then, verbose logging is
  // off.
  MediationSdk().SetVerboseLogging(AnalyticsManager::Instance &&
                                   AnalyticsManager::Instance->showLogs);
  MediationSdk().InitializeSdk();
}

void AdsManager::OnMaxSdkInitialized() {
  PrintStatus("MAX SDK Initialized");
  // Comes before the formats are set up, so the revenue handlers are in place before the first ad
  // can load and be paid for.
  RegisterPaidAdEvent();
  InitializeInterstitialAd();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeMRecAds();
}

// Interstitials.

void AdsManager::InitializeInterstitialAd() {
  // This has to be a reference: handlers added to a copy would not reach the SDK's own events.
  auto& events = MediationSdk().Interstitial;
  events.OnAdLoadedEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnInterstitialLoadedEvent));
  events.OnAdLoadFailedEvent.Add(MainLoopRelay::Bind(this, &AdsManager::OnInterstitialFailedEvent));
  events.OnAdDisplayFailedEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::InterstitialFailedToDisplayEvent));
  events.OnAdHiddenEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::OnSimpleInterstitialDismissedEvent));
  // Loads only after the handlers are attached. They sit on the SDK's event group and not on a
  // single ad, so they also serve later loads and LoadInterstitial can be repeated without
  // attaching them again.
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  MediationSdk().LoadInterstitial(interstitialAdUnitId);
  PrintStatus(interstitialAdUnitId + "InterstitialAdUnitId");
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const engine::MaxAdInfo&) {
  PrintStatus("Interstitial loaded");
  // A success ends the run of failures, so the next failure waits 2 seconds again.
  _interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const std::string& adUnitId,
                                           const engine::MaxErrorInfo& error) {
  PrintStatus(adUnitId + "InterstitialAdUnitId");
  PrintStatus("Interstitial failed to load with error code: " + error.ToString());
  // Counted before the delay is computed, so failures in a row wait 2, 4, then 8 seconds. The
  // limit prevents signed overflow, and by then RetryDelay has long been constant.
  if (_interstitialRetryAttempt < INT_MAX) ++_interstitialRetryAttempt;
  Invoke("LoadInterstitial", RetryDelay(_interstitialRetryAttempt));
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string&,
                                                  const engine::MaxErrorInfo& error,
                                                  const engine::MaxAdInfo&) {
  PrintStatus("Interstitial failed to display with error code: " + error.ToString());
  // Reloads without a delay and leaves the retry count alone, as that count covers failed loads
  // only.
  LoadInterstitial();
}

void AdsManager::OnSimpleInterstitialDismissedEvent(const std::string&, const engine::MaxAdInfo&) {
  PrintStatus("Interstitial dismissed");
  // The dismissed ad is used up, so the next one is requested right away to be ready for a later
  // show.
  LoadInterstitial();
}

// Asks the SDK each time and starts no load, unlike the method of the same name in AdmobManager.
bool AdsManager::IsInterstitialReady() {
  return MediationSdk().IsInterstitialReady(interstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
  AppOpenAdCaller::IsInterstitialAdPresent = true;
  MediationSdk().ShowInterstitial(interstitialAdUnitId);
  // Records that a show was requested. A failure to display is reported separately, through
  // InterstitialFailedToDisplayEvent.
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendShowingInterApplovinEvent();
}

// Paid impressions go to analytics unchanged.

void AdsManager::RegisterPaidAdEvent() {
  MediationSdk().Interstitial.OnAdRevenuePaidEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::MaxHandleInterstitialPaidEvent));
  MediationSdk().Rewarded.OnAdRevenuePaidEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::MaxHandleRewardedPaidEvent));
  MediationSdk().Banner.OnAdRevenuePaidEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::MaxHandleBannerPaidEvent));
  MediationSdk().MRec.OnAdRevenuePaidEvent.Add(
      MainLoopRelay::Bind(this, &AdsManager::MaxHandleMRecPaidEvent));
}

// The four paid handlers do the same work; having one per format lets each be bound to its own
// event group. The pointer passed on refers to the event's argument, so it should not be kept
// after the call.
void AdsManager::MaxHandleInterstitialPaidEvent(const std::string& adUnitId,
                                                const engine::MaxAdInfo& info) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->RevReport_Max(adUnitId, &info);
}

void AdsManager::MaxHandleRewardedPaidEvent(const std::string& adUnitId,
                                            const engine::MaxAdInfo& info) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->RevReport_Max(adUnitId, &info);
}

void AdsManager::MaxHandleBannerPaidEvent(const std::string& adUnitId,
                                          const engine::MaxAdInfo& info) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->RevReport_Max(adUnitId, &info);
}

void AdsManager::MaxHandleMRecPaidEvent(const std::string& adUnitId,
                                        const engine::MaxAdInfo& info) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->RevReport_Max(adUnitId, &info);
}
