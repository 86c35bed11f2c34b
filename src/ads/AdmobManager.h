#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adnetworks/PrimaryAdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "services/AdFormat.h"

class AppOpenAdCaller;

// Drives the primary ad network: initialises it, keeps one interstitial and one rewarded video
// loaded as the fallback behind the mediation network, requests the collapsible bottom banner
// when the remote configuration asks for it, forwards every paid impression to analytics and
// starts app-open ads once the network is ready. The network's answers come back on its own
// threads and are relayed to the main loop. A later instance takes over.
class AdmobManager : public engine::Component {
 public:
  static inline AdmobManager* Instance = nullptr;

  // Ad-unit identifiers, from the app's settings.
  std::string bannerID;
  std::string collapseBannerId;
  std::string rectBannerID;
  std::string interstitialAdID;
  std::string rewardedAdID;
  engine::Ref<AppOpenAdCaller> appOpenAdCaller;

  void LoadAds();
  void CreateInterstitial();
  // True when an interstitial is held and can be shown; otherwise asks for a new one.
  bool IsInterstitialReady();
  void ShowInterstitial();
  void RequestRewarded();
  bool IsRewardedAdReady();
  void ShowRewardedAd();
  void RequestBanner(bool isCollapsible);
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  bool IsBannerReady() const { return _isBannerReady; }
  void RequestRectBanner();
  void ShowRectBanner();
  void HideRectBanner();
  void DestroyRectBanner();
  bool IsRectBannerReady() const { return _isRectBannerReady; }

  // Every load carries this one keyword, which the game does not use otherwise.
  static constexpr std::string_view RequestKeyword = "line-puzzle";
  static engine::AdRequest CreateAdRequest();
  static void PrintStatus(std::string_view msg);
  static void SendPaidEvent(const engine::AdValue& adValue, AdFormat adFormat,
                            const std::string& adUnit);

  bool isInitialized() const { return _isAdmobInitialized; }
  engine::AdSize rectangleAdSize() const { return _rectangleAdSize; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnInitializationComplete();
  void OnInterstitialLoad(std::shared_ptr<engine::InterstitialAd> ad,
                          std::optional<engine::LoadAdError> error);
  void OnInterstitialClosed();
  void OnInterstitialShowFailed(engine::AdError error);
  void OnInterstitialPaid(engine::AdValue value);
  void OnRewardedLoad(std::shared_ptr<engine::RewardedAd> ad,
                      std::optional<engine::LoadAdError> error);
  void OnRewardedClosed();
  void OnRewardedShowFailed(engine::AdError error);
  void OnRewardedPaid(engine::AdValue value);
  void OnUserEarnedReward(engine::Reward reward);
  void OnBannerLoaded();
  void OnBannerLoadFailed(engine::LoadAdError error);
  void OnRectBannerLoaded();
  void OnRectBannerLoadFailed(engine::LoadAdError error);
  void OnRectBannerPaid(engine::AdValue value);

  std::shared_ptr<engine::InterstitialAd> _interstitialAd;
  std::shared_ptr<engine::RewardedAd> _rewardedAd;
  std::shared_ptr<engine::BannerView> _banner;
  std::shared_ptr<engine::BannerView> _rectBanner;
  engine::AdSize _rectangleAdSize;
  bool _isAdmobInitialized = false;
  bool _isBannerReady = false;
  bool _isRectBannerReady = false;
};
