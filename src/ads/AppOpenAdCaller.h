#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adnetworks/PrimaryAdSdk.h"
#include "platform/core/Component.h"

// Shows the primary network's app-open ad when the player comes back to the game: at most once a
// return, never right after another full-screen ad, never with an ad loaded six hours ago or
// more, with the banners out of the way while it is up. An attempt that finds nothing showable
// loads an ad for the next one.
class AppOpenAdCaller : public engine::Component {
 public:
  // The app-open suppression flag: set by the ad networks when they show a full-screen ad (and
  // by the in-app review before it starts), consumed by the next app-open attempt, so returning
  // from such a screen shows no app-open ad. False at launch.
  static inline bool IsInterstitialAdPresent = false;

  std::string appOpenID;  // from the app's settings
  engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;

  AppOpenAdCaller();

  // Called by the primary network's manager once that network is ready.
  void InitAppOpen();
  void OnAppStateChanged(engine::AppState state);
  void ShowAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  void RequestAndLoadAppOpenAd();
  void DestroyAppOpenAd();
  static engine::AdRequest CreateAdRequest();
  static void PrintStatus(std::string_view message);

  static constexpr std::chrono::hours AppOpenTimeout{6};
  static constexpr float FirstAttemptDelay = 3;  // seconds after the network is ready

  bool holdsAd() const { return _appOpenAd != nullptr; }

 protected:
  void OnDestroy() override;

 private:
  void OnAppOpenAdLoad(std::shared_ptr<engine::AppOpenAd> ad,
                       std::optional<engine::LoadAdError> error);
  void OnAppOpenAdClosed();
  void OnAppOpenAdShowFailed(engine::AdError error);
  void OnAppOpenAdPaid(engine::AdValue value);

  std::shared_ptr<engine::AppOpenAd> _appOpenAd;
  const std::chrono::hours _appOpenTimeout = AppOpenTimeout;
  std::chrono::system_clock::time_point _appOpenExpireTime{};
  std::optional<engine::SdkEvent<engine::AppState>::Id> _appStateHandler;
};
