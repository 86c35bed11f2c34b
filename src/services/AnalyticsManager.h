/*
 * Declares the component through which game code reports levels, ads, revenue, connectivity and
 * ratings. Callers reach it through a static instance that exists between Awake and OnDestroy, and
 * call one public operation per fact. The public ad and connectivity operations are thin fronts
 * for private helpers that take the varying parts as arguments. The string constants are the exact
 * text sent out or matched against, so editing one changes the reported data.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/sdk/AdValue.h"
#include "platform/sdk/AppAnalytics.h"
#include "platform/sdk/MaxAdInfo.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "services/AdFormat.h"
#include "services/AdPlacements.h"

class FirebaseManager;

// The one place the game reports to the four analytics services: each operation fans one game
// fact out to the progression, app and revenue services (and the attribution service for
// revenue), each in its own naming. It also holds the app's log switch: with showLogs off the
// whole app logs nothing.
class AnalyticsManager : public engine::Component {
 public:
  using ProgressionStatus = engine::ProgressionAnalytics::ProgressionStatus;

  // Null before the first Awake and after the registered manager is destroyed, so code that may
  // run at those times must check it.
  static inline AnalyticsManager* Instance = nullptr;

  // Awake copies this into the app-wide log switch once. A later change affects ShowLogs here but
  // is not passed on to the global switch.
  bool showLogs = false;
  // Used in Start to launch the remote service; may be left unset.
  engine::Ref<FirebaseManager> firebaseManager;

  // The events' vocabulary.
  static constexpr std::string_view UserBannerString = "BANNER", UserInterString = "INTER",
                                    UserRewardedString = "REWARDED", UserAppOpenString = "APPOPEN",
                                    UserMREC = "MREC", UserUsdString = "USD",
                                    UserAppLovingString = "AppLovin",
                                    UserAdPlatformString = "ad_platform",
                                    UserAdSourceString = "ad_source",
                                    UserAdUnitNameString = "ad_unit_name",
                                    UserAdFormatString = "ad_format", UserValueString = "value",
                                    UserCurrencyString = "currency",
                                    UserPaidAdImpressionString = "paid_ad_impression",
                                    UserAdMobString = "AdMob",
                                    UserGoogleAdManagerString = "Google Ad Manager Native",
                                    UserGoogleAdMobString = "Google AdMob",
                                    UserAdImpressionString = "ad_impression";
  // These differ in small ways that matter. Level joins without a separator, as in Mode2Level7 or
  // Level12Rev, while Level_ gives Level_7. UserAdmobString, Admob, is sent as the ad platform,
  // whereas UserAdMobString, AdMob, is compared with network names.
  static constexpr std::string_view LevelNumber = "Level", Rev = "Rev", UserLevelString = "Level",
                                    UserLevelUnderScoreString = "Level_", UserModeString = "Mode",
                                    UserModeUnderScoreString = "Mode_", UserAdmobString = "Admob",
                                    UserUnderScoreString = "_", UserAdInterString = "ad_inter",
                                    UserAdBannerString = "ad_banner";
  // The connectivity names, InitialSwitch and GameStart are sent whole, and RateUsError is a
  // prefix for a message. The names from ApplovinString on are searched for inside the attribution
  // network's name, where case counts.
  static constexpr std::string_view NoInternetInStart = "Internet_NotConnected_at_Start",
                                    NoInternetMidWay = "Internet_Not_Connected_InGame",
                                    InternetInTheStart = "Internet_Connected_at_Start",
                                    RetryInternet = "Internet_Connected_Retry",
                                    RateUsError = "RateUs_Error_", InitialSwitch = "InitialSwitch",
                                    GameStart = "GameStart", ApplovinString = "Applovin",
                                    MintegralString = "Mintegral", TikTokString = "TikTok",
                                    GoogleString = "Google", OrgranicString = "Organic";

  // Does nothing while showLogs is off, but the caller has already built the string by then.
  void ShowLogs(std::string_view str) const;
  bool AreLogsEnabled() const { return showLogs; }

  void ProgressionEventSingleMode(ProgressionStatus status, int levelNo);
  // customMsg replaces the level in the event names; levelNo has no effect on them.
  void CustomProgressionEventSingleMode(ProgressionStatus status, int levelNo,
                                        const std::string& customMsg);
  void ProgressionEventMultipleModes(ProgressionStatus status, int modeNo, int levelNo);

  // The overloads without a placement report the network and ad type in its stead.
  void SendShowingInterAdmobEvent();
  void SendShowingInterAdmobEvent(AdPlacements adPlacement);
  void SendShowingRewardedAdmobEvent();
  void SendShowingRewardedAdmobEvent(AdPlacements adPlacement);
  void SendShowingInterApplovinEvent();
  void SendShowingInterApplovinEvent(AdPlacements adPlacement);
  void SendShowingRewardedApplovinEvent();
  void SendShowingRewardedApplovinEvent(AdPlacements adPlacement);
  // A failure is reported for both networks jointly, so these take no network or placement.
  void SendFailedInterEvent();
  void SendFailedRewardedEvent();
  void SendRewardReceivedEvent(const std::string& rewardName);

  // A report without its value or impression sends nothing.
  void RevReport_Admob(const engine::AdValue* adValue, AdFormat adFormat,
                       const std::string& adUnitId);
  // The data is read during the call only; no pointer to it is kept. The ad unit reported is the
  // one inside impressionData, not the adUnitId argument.
  void RevReport_Max(const std::string& adUnitId, const engine::MaxAdInfo* impressionData);
  // Adds the level to the event's name, not to the parameters, and reads it from the stored
  // preferences, so the stored number must be current when the ad pays.
  void LevelBasedAdImpressionEvent(
      const std::vector<engine::AppAnalytics::Parameter>& impressionData);

  void NoInternetInStartEvent();
  void InternetInStartEvent();
  void NoInternetInGameEvent();
  void RetryInternetEvent();
  void ReviewsErrorEvent(const std::string& errorMsg);
  void RateUsEvent(const std::string& msg);
  void RateUsStarsEvent(const std::string& msg);
  // Besides logging, this stores the IsOrganic preference when the install's network is matched as
  // organic.
  void GetNetworkDetail();
  void SendGameStartEvent();
  void SendInitialSwitchEvent();

 protected:
  // Engine callbacks: Awake registers the instance and sets up the services before Start uses the
  // remote one.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // operation is used in the log line only. sdk goes to the progression service and sdkInName into
  // the event name; a null placement means that none is known.
  void ShowEvent(const char* operation, engine::ProgressionAnalytics::AdType type,
                 std::string_view sdk, std::string_view sdkInName, const AdPlacements* placement);
  void FailureEvent(const char* operation, engine::ProgressionAnalytics::AdType type);
  // name is the event, when a label such as Start or InGame for the custom report, and logLine the
  // text to log.
  void DesignEvent(std::string_view name, std::string_view when, const char* logLine);
};
