#pragma once

#include <string>

#include "platform/adnetworks/SdkEvent.h"
#include "platform/core/Math.h"
#include "platform/sdk/MaxAdInfo.h"

namespace engine {

// What the mediation network reports when a load or a display goes wrong.
struct MaxErrorInfo {
  int code = 0;
  std::string message;
  // The error's text form, as log lines show it.
  std::string ToString() const;
};

struct MaxReward {
  std::string label;
  int amount = 0;
};

enum class MaxBannerPosition { TopCenter, Centered, BottomCenter };

// The mediation network's SDK. Calls are made on the main thread; every event is raised on one
// of the network's threads, with the ad unit it concerns first.
class MediationAdSdk {
 public:
  virtual ~MediationAdSdk() = default;

  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetVerboseLogging(bool verbose) = 0;
  // Raises OnSdkInitializedEvent once, when the network is ready (after a key was set).
  virtual void InitializeSdk() = 0;
  SdkEvent<> OnSdkInitializedEvent;

  // Full-screen formats: a load ends in a loaded or a load-failed event for the unit; a show
  // ends in displayed then hidden, or in display-failed.
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                const std::string& customData = {}) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                              const std::string& customData = {}) = 0;

  // Banners load and refresh themselves once created; show and hide only change visibility.
  virtual void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
  virtual void CreateMRec(const std::string& adUnitId, MaxBannerPosition position) = 0;
  // Moves the medium rectangle off its created position to a place of its own: its top left in
  // dp from the screen's top left, and its width in dp (its height keeps the format's 300:250),
  // so that a small screen can show it smaller beside what it must not cover.
  virtual void UpdateMRecLayout(const std::string& adUnitId, Vec2 topLeftDp, float widthDp) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;

  struct FullScreenEvents {
    SdkEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdDisplayedEvent;
    SdkEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdHiddenEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
  };
  struct RewardedEvents : FullScreenEvents {
    SdkEvent<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
  };
  struct BannerEvents {
    SdkEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
  };
  struct MRecEvents : BannerEvents {
    SdkEvent<std::string, MaxAdInfo> OnAdCollapsedEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdExpandedEvent;
  };

  FullScreenEvents Interstitial;
  RewardedEvents Rewarded;
  BannerEvents Banner;
  MRecEvents MRec;
};

}  // namespace engine
