#include "services/AnalyticsManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "services/FirebaseManager.h"
#include "services/internal/AnalyticsNames.h"
#include "services/internal/AnalyticsType.h"
#include "services/internal/AppmetricaAnalytics.h"

namespace {

using PA = engine::ProgressionAnalytics;
using AA = engine::AppAnalytics;

// Makes an owning string so the status name can be joined with + to the rest of an event name.
std::string Name(PA::ProgressionStatus status) {
  return std::string(PA::Name(status));
}

// Sends named event data, not an amount of money; the order of the strings in data is part of what
// is reported.
void Revenue(AnalyticsType type, std::vector<std::string> data) {
  AppmetricaAnalytics::ReportCustomEvent(type, data);
}

}  // namespace

// The instance is set first, and a later AnalyticsManager that wakes up replaces an earlier one.
void AnalyticsManager::Awake() {
  Instance = this;
  PA::Initialize();
  // Keeps the object through scene changes, so Instance stays usable after the start scene is
  // left.
  engine::DontDestroyOnLoad(gameObject());
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
  // With the switch off the whole app, not only this service, writes no log output.
  engine::Log::SetEnabled(showLogs);
}

void AnalyticsManager::Start() {
  // The reference is optional: with none set, the remote service is not started from here.
  if (FirebaseManager* remote = firebaseManager.get()) remote->OnFireBase();
}

void AnalyticsManager::OnDestroy() {
  // The check keeps an older manager that is being destroyed from clearing the Instance of a newer
  // one.
  if (Instance == this) Instance = nullptr;
}

void AnalyticsManager::ShowLogs(std::string_view str) const {
  if (showLogs) engine::Log::Info(str);
}

// Level 7 is sent as Level_7 to the progression service, as the status name directly followed by
// Level_7 to app analytics, and as two separate strings to the custom report.
void AnalyticsManager::ProgressionEventSingleMode(ProgressionStatus status, int levelNo) {
  const std::string level = std::string(UserLevelUnderScoreString) + std::to_string(levelNo);
  ShowLogs("Sending Progression Event: " + level);
  PA::NewProgressionEvent(status, level);
  AA::LogEvent(Name(status) + level);
  Revenue(AnalyticsType::GameData, {level, Name(status)});
}

// The message takes the place of the level name everywhere; the level number is accepted but does
// not appear in the events, so a caller that needs it must put it in the message.
void AnalyticsManager::CustomProgressionEventSingleMode(ProgressionStatus status, int /*levelNo*/,
                                                        const std::string& customMsg) {
  ShowLogs("Sending Progression Event: " + customMsg);
  PA::NewProgressionEvent(status, customMsg);
  AA::LogEvent(Name(status) + customMsg);
  Revenue(AnalyticsType::GameData, {customMsg, Name(status)});
}

// Mode 2, level 7 becomes Mode2Level7 for the progression service and app analytics, but is split
// into Mode_2, Level_7 and the status name for the custom report. The two spellings must be kept
// apart, since each service sees only its own.
void AnalyticsManager::ProgressionEventMultipleModes(ProgressionStatus status, int modeNo,
                                                     int levelNo) {
  const std::string mode = std::to_string(modeNo), level = std::to_string(levelNo);
  const std::string progression =
      std::string(UserModeString) + mode + std::string(UserLevelString) + level;
  ShowLogs("Sending Progression Event: " + progression);
  PA::NewProgressionEvent(status, progression);
  AA::LogEvent(Name(status) + progression);
  Revenue(AnalyticsType::GameData, {std::string(UserModeUnderScoreString) + mode,
                                    std::string(UserLevelUnderScoreString) + level, Name(status)});
}

// Show_<Admob|AppLovin><type>[_<placement>]; the progression service's placement is the
// placement's name, or the network and type when there is none.
void AnalyticsManager::ShowEvent(const char* operation, PA::AdType type, std::string_view sdk,
                                 std::string_view sdkInName, const AdPlacements* placement) {
  const std::string typeName(PA::Name(type));
  std::string event =
      std::string(PA::Name(PA::AdAction::Show)) + "_" + std::string(sdkInName) + typeName;
  // Serves as the placement only when none is given; the event name already contains the same
  // network and type, so it is not appended then.
  std::string where = std::string(sdkInName) + typeName;
  if (placement) {
    where = NameOf(*placement);
    // An AppLovin ad at LevelFail ends in _LevelFail here, and the progression service gets just
    // LevelFail. A placement value without a name is spelled as its digits.
    event += "_" + where;
  }
  ShowLogs(std::string(operation) + ": " + event);
  PA::NewAdEvent(PA::AdAction::Show, type, sdk, where);
  AA::LogEvent(event);
  // Interstitials add a second, fixed app event that counts them across networks and placements;
  // rewarded ads do not.
  if (type == PA::AdType::Interstitial) AA::LogEvent(UserAdInterString);
  Revenue(AnalyticsType::AdsData, {event});
}

// Each network and ad type has a pair of overloads: null means no placement, otherwise the address
// of the by-value argument is passed, which stays valid for the whole call.
void AnalyticsManager::SendShowingInterAdmobEvent() {
  ShowEvent("SendShowingInterAdmobEvent", PA::AdType::Interstitial, "Admob", "Admob", nullptr);
}
void AnalyticsManager::SendShowingInterAdmobEvent(AdPlacements adPlacement) {
  ShowEvent("SendShowingInterAdmobEvent", PA::AdType::Interstitial, "Admob", "Admob", &adPlacement);
}
void AnalyticsManager::SendShowingRewardedAdmobEvent() {
  ShowEvent("SendShowingRewardedAdmobEvent", PA::AdType::RewardedVideo, "Admob", "Admob", nullptr);
}
void AnalyticsManager::SendShowingRewardedAdmobEvent(AdPlacements adPlacement) {
  ShowEvent("SendShowingRewardedAdmobEvent", PA::AdType::RewardedVideo, "Admob", "Admob",
            &adPlacement);
}
void AnalyticsManager::SendShowingInterApplovinEvent() {
  ShowEvent("SendShowingInterApplovinEvent", PA::AdType::Interstitial, "AppLovin", "AppLovin",
            nullptr);
}
void AnalyticsManager::SendShowingInterApplovinEvent(AdPlacements adPlacement) {
  ShowEvent("SendShowingInterApplovinEvent", PA::AdType::Interstitial, "AppLovin", "AppLovin",
            &adPlacement);
}
void AnalyticsManager::SendShowingRewardedApplovinEvent() {
  ShowEvent("SendShowingRewardedApplovinEvent", PA::AdType::RewardedVideo, "AppLovin", "AppLovin",
            nullptr);
}
void AnalyticsManager::SendShowingRewardedApplovinEvent(AdPlacements adPlacement) {
  ShowEvent("SendShowingRewardedApplovinEvent", PA::AdType::RewardedVideo, "AppLovin", "AppLovin",
            &adPlacement);
}

// The caller does not say which network failed, so the combined name AppLovinAdmob is reported and
// the ad type stands in for the placement.
void AnalyticsManager::FailureEvent(const char* operation, PA::AdType type) {
  const std::string typeName(PA::Name(type));
  const std::string event = std::string(PA::Name(PA::AdAction::FailedShow)) + "_" + typeName;
  ShowLogs(std::string(operation) + ": " + event);
  PA::NewAdEvent(PA::AdAction::FailedShow, type, "AppLovinAdmob", typeName);
  AA::LogEvent(event);
  Revenue(AnalyticsType::AdsData, {event});
}

void AnalyticsManager::SendFailedInterEvent() {
  FailureEvent("SendFailedInterEvent", PA::AdType::Interstitial);
}
void AnalyticsManager::SendFailedRewardedEvent() {
  FailureEvent("SendFailedRewardedEvent", PA::AdType::RewardedVideo);
}

// The reward's name fills the placement field and ends the event name, so rewards are told apart
// by name in the services.
void AnalyticsManager::SendRewardReceivedEvent(const std::string& rewardName) {
  const std::string event = std::string(PA::Name(PA::AdAction::RewardReceived)) + "_" + rewardName;
  ShowLogs("SendRewardReceivedEvent: " + event);
  PA::NewAdEvent(PA::AdAction::RewardReceived, PA::AdType::RewardedVideo, "AppLovinAdmob",
                 rewardName);
  AA::LogEvent(event);
  Revenue(AnalyticsType::AdsData, {event});
}

// The moment given in when reaches only the custom report; the other services see the name alone.
// The log text is passed separately and may be shared by several events.
void AnalyticsManager::DesignEvent(std::string_view name, std::string_view when,
                                   const char* logLine) {
  ShowLogs(logLine);
  PA::NewDesignEvent(name);
  AA::LogEvent(name);
  Revenue(AnalyticsType::Extras, {std::string(name), std::string(when)});
}

// The four connectivity events share one log line, so the log alone does not tell them apart; the
// event names do.
void AnalyticsManager::NoInternetInStartEvent() {
  DesignEvent(NoInternetInStart, "Start", "Sending Progression Event: Internet");
}
void AnalyticsManager::InternetInStartEvent() {
  DesignEvent(InternetInTheStart, "Start", "Sending Progression Event: Internet");
}
void AnalyticsManager::NoInternetInGameEvent() {
  DesignEvent(NoInternetMidWay, "InGame", "Sending Progression Event: Internet");
}
void AnalyticsManager::RetryInternetEvent() {
  DesignEvent(RetryInternet, "InGame", "Sending Progression Event: Internet");
}

// Only the app event carries the RateUs_Error_ prefix. The progression service and the custom
// report receive the bare message.
void AnalyticsManager::ReviewsErrorEvent(const std::string& errorMsg) {
  ShowLogs("Sending Progression Event:" + errorMsg);
  PA::NewDesignEvent(errorMsg);
  AA::LogEvent(std::string(RateUsError) + errorMsg);
  Revenue(AnalyticsType::Extras, {errorMsg});
}

void AnalyticsManager::RateUsEvent(const std::string& msg) {
  ShowLogs("Sending Rate Us Event:" + msg);
  PA::NewDesignEvent(msg);
  AA::LogEvent(msg);
  Revenue(AnalyticsType::Extras, {msg});
}

// Unlike RateUsEvent, this sends nothing to the progression service.
void AnalyticsManager::RateUsStarsEvent(const std::string& msg) {
  ShowLogs("Sending Rate Us Event:" + msg);
  AA::LogEvent(msg);
  Revenue(AnalyticsType::Extras, {msg});
}

// Goes to the progression service alone, as a Start; the initial switch below is its counterpart
// with status Complete.
void AnalyticsManager::SendGameStartEvent() {
  ShowLogs(GameStart);
  PA::NewProgressionEvent(ProgressionStatus::Start, GameStart);
}

void AnalyticsManager::SendInitialSwitchEvent() {
  ShowLogs(InitialSwitch);
  PA::NewProgressionEvent(ProgressionStatus::Complete, InitialSwitch);
}
