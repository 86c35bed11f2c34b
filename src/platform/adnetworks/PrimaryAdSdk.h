#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adnetworks/PrimaryAdTypes.h"
#include "platform/adnetworks/SdkEvent.h"
#include "platform/sdk/AdValue.h"

namespace engine {

// A loaded full-screen ad of the primary network. Its events are raised on the network's own
// threads. Holding the object keeps it; Destroy releases what the network holds for it.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // True while the ad can be shown now: loaded, not shown yet, not destroyed.
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;

  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<AdError> OnAdFullScreenContentFailed;
  SdkEvent<AdValue> OnAdPaid;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `onUserEarnedReward` runs (on a network thread) once the ad has been watched to its end.
  virtual void Show(std::function<void(Reward)> onUserEarnedReward) = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

// A banner view of the primary network, placed at a screen position. Its events are raised on
// the network's own threads.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  SdkEvent<> OnBannerAdLoaded;
  SdkEvent<LoadAdError> OnBannerAdLoadFailed;
  SdkEvent<AdValue> OnAdPaid;
};

// The primary ad network's SDK. Calls are made on the main thread; every answer comes back on
// one of the network's threads. A load hands its handler exactly one of: an error (the ad is
// empty), or an ad (the error is empty); an empty ad with no error can happen too.
class PrimaryAdSdk {
 public:
  template <class Ad>
  using LoadHandler = std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)>;

  virtual ~PrimaryAdSdk() = default;

  // `onInitialized` runs once, when the SDK is ready.
  virtual void Initialize(std::function<void()> onInitialized) = 0;

  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadHandler<InterstitialAd> handler) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            LoadHandler<RewardedAd> handler) = 0;
  virtual void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation,
                           const AdRequest& request, LoadHandler<AppOpenAd> handler) = 0;

  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  // The anchored adaptive banner size for the current orientation at a width in
  // density-independent units; the network picks the height.
  virtual AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) = 0;
  // Physical pixels per density-independent unit.
  virtual float DeviceScale() = 0;

  // The app-state notifier: raised when the app goes to the background and comes back.
  SdkEvent<AppState> AppStateChanged;
  // The main-loop executor: runs `action` on the main thread in the next frame.
  virtual void ExecuteInUpdate(std::function<void()> action) = 0;
};

}  // namespace engine
