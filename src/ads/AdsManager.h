#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/adnetworks/MediationAdSdk.h"
#include "platform/core/Component.h"

// Drives the mediation network, the one the facade asks first for every format: initialises it
// with the game's key, keeps one interstitial and one rewarded video loaded (reloading after
// every show, retrying failed loads after a delay that doubles with each failure in a row),
// creates the bottom banner and the medium rectangle and shows or hides them on the facade's
// request, passes an earned reward to Callbacks and forwards paid impressions to analytics. The
// network's events come back on its own threads and are relayed to the main loop. The first
// instance to start is the one registered.
class AdsManager : public engine::Component {
 public:
  static inline AdsManager* Instance = nullptr;

  // From the app's settings.
  std::string maxSdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId = "YOUR_BANNER_AD_UNIT_ID";
  std::string mRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";

  AdsManager();

  bool IsInterstitialReady();
  // Shows without checking readiness: the facade asks IsInterstitialReady first.
  void ShowInterstitial();
  bool IsRewardedAdAvailable();
  void ShowRewardedAd();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  // Shows the medium rectangle only once it has loaded; asks for nothing otherwise.
  void ShowMREC();
  void HideMREC();
  void PlaceMREC(engine::Vec2 topLeftDp, float widthDp);
  bool IsRectBannerAdAvailable() const { return _isRectBannerReady; }

  void InitializeMax();
  void InitializeInterstitialAd();
  void LoadInterstitial();
  void InitializeRewardedAds();
  void LoadRewardedAd();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void RegisterPaidAdEvent();
  static void PrintStatus(std::string_view msg);

  // Seconds before the next load after `attempt` failures in a row: 2^attempt, doubling without
  // an upper bound (held below a float's infinity, which no run lives to see).
  static float RetryDelay(std::int32_t attempt);

  std::int32_t interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
  std::int32_t rewardedRetryAttempt() const { return _rewardedRetryAttempt; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnMaxSdkInitialized();
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const engine::MaxErrorInfo& error);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                        const engine::MaxErrorInfo& error,
                                        const engine::MaxAdInfo& adInfo);
  void OnSimpleInterstitialDismissedEvent(const std::string& adUnitId,
                                          const engine::MaxAdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const engine::MaxErrorInfo& error);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                        const engine::MaxErrorInfo& error,
                                        const engine::MaxAdInfo& adInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::MaxReward& reward,
                                       const engine::MaxAdInfo& adInfo);
  void OnRectBannerAdLoadedEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
  void OnRectBannerAdLoadFailedEvent(const std::string& adUnitId,
                                     const engine::MaxErrorInfo& error);
  void OnRectBannerAdCollapsedEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
  void OnRectBannerAdExpandedEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
  void MaxHandleInterstitialPaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& info);
  void MaxHandleRewardedPaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& info);
  void MaxHandleBannerPaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& info);
  void MaxHandleMRecPaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& info);

  bool _isRectBannerReady = false;
  bool _isRectBannerInitialized = false;
  std::int32_t _interstitialRetryAttempt = 0;
  std::int32_t _rewardedRetryAttempt = 0;
};
