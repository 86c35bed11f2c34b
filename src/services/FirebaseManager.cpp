/*
 * Runs the remote configuration as a chain of asynchronous steps: dependency check, SDK set-up,
 * defaults, fetch, activation, copy into GameManager. Each step is started by the completion of
 * the one before, which fixes their order. Up to the fetch, the callbacks hold a reference that
 * turns null with the manager, so the chain ends quietly if its scene goes away. After that only
 * static methods run, and they need no manager.
 */
#include "services/FirebaseManager.h"

#include <chrono>
#include <ctime>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/AppAnalytics.h"
#include "services/AnalyticsManager.h"
#include "services/GameManager.h"

namespace {

// The throttle's end in the date-time form the status line uses, in UTC.
std::string DateTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  // gmtime_r fills this local struct, so no static buffer is shared with other callers. The epoch
  // comes out as 01/01/1970 00:00:00.
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts);
  return text;
}

// They equal GameManager's starting values (a test holds the two
// together), so a launch that fetches nothing plays as one whose fetch brought the defaults.
engine::RemoteConfigValues::Map DefaultValues() {
  // The keys must match the strings GetRemoteData asks for, and each value's type must suit the
  // getter used there.
  return {{"adTimer", 30},
          {"firstAdTime", 60},
          {"adTimerAfter25Levels", 30},
          {"autoCompleteRange", 80},
          {"rateUsLevel", 5},
          {"failFilledRange", 0.5},
          {"isToShowSingleBanner", false},
          {"isToShowCollapsableBanner", false},
          {"isToShowHardLevel", false},
          {"hardLevelsSequenceData", ""}};
}

}  // namespace

engine::RemoteConfigValues::Map FirebaseManager::RegisteredDefaults() {
  return DefaultValues();
}

void FirebaseManager::PrintStatus(std::string_view msg) {
  // Without an analytics manager the message is dropped.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->ShowLogs(msg);
}

void FirebaseManager::OnFireBase() {
  // One flag covers a check still under way, the other a set-up already done; either makes this
  // call a no-op.
  if (_firebaseInitialized || _isInitializing) return;
  _isInitializing = true;
  // The check can outlast this component, so the callback must not capture a bare this.
  engine::Ref<FirebaseManager> self = this;
  engine::RemoteConfig::CheckAndFixDependenciesAsync([self](engine::DependencyStatus status) {
    // Cleared before the manager is looked up, so that a later call can start over if this manager
    // is gone or the dependencies are not available.
    _isInitializing = false;
    FirebaseManager* manager = self.get();
    if (!manager) return;  // gone with its scene: nothing left to set up
    manager->_dependencyStatus = status;
    if (status != engine::DependencyStatus::Available) {
      engine::Log::Error("Could not resolve all Firebase dependencies: " +
                         std::string(engine::DependencyStatusName(status)));
      return;
    }
    manager->InitializeFirebase();
  });
}

void FirebaseManager::InitializeFirebase() {
  engine::AppAnalytics::SetAnalyticsCollectionEnabled(true);
  engine::AppAnalytics::SetUserProperty("sign_up_method", "Google");
  // True from here on means the SDK is up, not that remote values have arrived: the defaults and
  // the fetch are still to come.
  _firebaseInitialized = true;
  const AnalyticsManager* analytics = AnalyticsManager::Instance;
  engine::RemoteConfig::SetVerboseLogging(analytics && analytics->showLogs);
  engine::Ref<FirebaseManager> self = this;
  // The fetch starts only once the defaults are registered, so its values cannot arrive ahead of
  // them.
  engine::RemoteConfig::SetDefaultsAsync(RegisteredDefaults(), [self] {
    if (FirebaseManager* manager = self.get()) manager->FetchDataAsync();
  });
}

void FirebaseManager::FetchDataAsync() {
  PrintStatus("Fetching data...");
  engine::Ref<FirebaseManager> self = this;
  // A cache age of zero: always ask the server, never serve an earlier set.
  engine::RemoteConfig::FetchAsync(std::chrono::seconds(0), [self](engine::TaskStatus task) {
    if (FirebaseManager* manager = self.get()) manager->FetchComplete(task);
  });
}

// The task's status only chooses a log line. Whether values are activated depends on the service's
// own last fetch status, read afterwards.
void FirebaseManager::FetchComplete(engine::TaskStatus fetchTask) {
  switch (fetchTask) {
    case engine::TaskStatus::Canceled:
      PrintStatus("Fetch canceled.");
      break;
    case engine::TaskStatus::Faulted:
      PrintStatus("Fetch encountered an error.");
      break;
    case engine::TaskStatus::Completed:
      PrintStatus("Fetch completed successfully!");
      break;
  }
  const engine::ConfigInfo info = engine::RemoteConfig::Info();
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success:
      // Fetched values take effect only on activation, so the copy waits for this callback. Its
      // bool is ignored: the active values are copied either way. The fetch time is captured by
      // value because info is a local.
      engine::RemoteConfig::ActivateAsync([fetchTime = info.fetchTime](bool) {
        PrintStatus("Remote data loaded and ready (last fetch time " + DateTimeText(fetchTime) +
                    ").");
        GetRemoteData();
      });
      return;
    case engine::LastFetchStatus::Failure:
      // After a failure nothing is activated or copied, so GameManager keeps the values it has.
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
        PrintStatus("Fetch throttled until " + DateTimeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
        PrintStatus("Fetch failed for unknown reason");
      return;
    case engine::LastFetchStatus::Pending:
      PrintStatus("Latest Fetch call still pending.");
      return;
  }
}

void FirebaseManager::GetRemoteData() {
  GameManager* game = GameManager::instance;
  // The root object may be gone by the time the callback arrives.
  if (!game) {
    engine::Log::Error("FirebaseManager: no root object to take the remote values");
    return;
  }
  using engine::RemoteConfig;
  game->adTimer = RemoteConfig::GetLong("adTimer");
  game->rateUsLevel = RemoteConfig::GetLong("rateUsLevel");
  game->isToShowSingleBanner = RemoteConfig::GetBool("isToShowSingleBanner");
  game->isToShowCollapsableBanner = RemoteConfig::GetBool("isToShowCollapsableBanner");
  game->isToShowHardLevel = RemoteConfig::GetBool("isToShowHardLevel");
  game->firstAdTime = RemoteConfig::GetLong("firstAdTime");
  game->adTimerAfter25Levels = RemoteConfig::GetLong("adTimerAfter25Levels");
  game->autoCompleteRange = RemoteConfig::GetLong("autoCompleteRange");
  game->failFilledRange = RemoteConfig::GetDouble("failFilledRange");
  game->hardLevelsSequenceData = RemoteConfig::GetString("hardLevelsSequenceData");
  // The fetched hard-level list replaces the one in use at once; no list (empty or bad text)
  // keeps it.
  if (!game->hardLevelsSequenceData.empty()) game->SetHardLevelSequence();
  // Comes last, so that whatever it triggers finds all the values in place.
  game->DataFetchingComplete();
}
