#include "services/FirebaseManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/sdk/Analytics.h"
#include "services/AnalyticsManager.h"
#include "services/GameManager.h"
#include "services/Sequence.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"

namespace {

using engine::RemoteConfigResult;
using engine::RemoteConfigStatus;

// Answers each fetch with the next scripted result, through the frame's queue as a real
// source does; counts the dependency checks.
class ScriptedSource final : public engine::RemoteConfigSource {
 public:
  // Dependencies are available unless a test says otherwise, so only the test of a failed check
  // passes a status.
  explicit ScriptedSource(
      engine::DependencyStatus dependencies = engine::DependencyStatus::Available)
      : dependencies_(dependencies) {}
  void Fetch(std::function<void(RemoteConfigResult)> done) override {
    // The answer is picked when the fetch is requested, not when it is delivered, so two
    // overlapping fetches would still take answers in call order. With none left, a
    // default-constructed result is delivered instead of failing.
    RemoteConfigResult result = answers.empty() ? RemoteConfigResult{} : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    // The callback and the result are captured by value because both locals are gone by the time
    // the queue runs the lambda.
    engine::Runtime::Current().mainQueue().Post([done = std::move(done), result] { done(result); });
  }
  engine::DependencyStatus Dependencies() override {
    ++checks;
    return dependencies_;
  }

  std::vector<RemoteConfigResult> answers;
  int checks = 0;

 private:
  engine::DependencyStatus dependencies_;
};

// The finish time is fixed so that the log line with the last fetch time can be compared as exact
// text.
RemoteConfigResult Success(engine::RemoteConfigValues::Map values) {
  RemoteConfigResult result;
  result.status = RemoteConfigStatus::Success;
  result.values = std::move(values);
  result.finishedAt = std::chrono::system_clock::from_time_t(1798156800);  // 2026-12-25 00:00
  return result;
}

// The values stay empty. The throttle end is filled in for every status, 3600 seconds after the
// time used by Success, though only the throttled case expects it in its message.
RemoteConfigResult Failed(RemoteConfigStatus status) {
  RemoteConfigResult result;
  result.status = status;
  result.throttledUntil = std::chrono::system_clock::from_time_t(1798160400);  // 01:00
  return result;
}

// The start scene's three pieces: the root object, the analytics service with its log switch on,
// and the remote-configuration component it starts on its first frame.
class FirebaseManagerTest : public ::testing::Test {
 protected:
  // Initialisation is remembered in static state, so it is cleared before the test as well as
  // after it; otherwise a component could take an earlier test's check for its own.
  FirebaseManagerTest() { FirebaseManager::ResetForNewRun(); }
  ~FirebaseManagerTest() override {
    engine::RemoteConfig::SetSource(nullptr);
    engine::Analytics::SetBackend(nullptr);
    FirebaseManager::ResetForNewRun();
    // The log switch is global and an AnalyticsManager can turn it off, so it is turned back on
    // for the tests that follow.
    engine::Log::SetEnabled(true);
  }

  void Launch(std::shared_ptr<ScriptedSource> with) {
    source = std::move(with);
    engine::RemoteConfig::SetSource(source);
    game = &t.rt.CreateObject("GameManager").AddComponent<GameManager>();
    // The hard-level list is written into an existing Sequence, so one must be in place before the
    // fetch delivers its text.
    game->levelSequence = std::make_shared<Sequence>();
    engine::GameObject& services = t.rt.CreateObject("AnalyticsManager");
    // Components wake as soon as they are added to an active object. Keeping the object inactive
    // lets showLogs and firebaseManager be set first, so that both components wake fully wired
    // when it is activated.
    services.SetActive(false);
    remote = &services.AddComponent<FirebaseManager>();
    AnalyticsManager& analytics = services.AddComponent<AnalyticsManager>();
    analytics.showLogs = true;
    analytics.firebaseManager = remote;
    services.SetActive(true);
    // The first frame starts the remote component; the others leave room for the check and the
    // fetch to pass through the queue.
    t.rt.RunFrames(6);
  }

  // A bare component without a GameManager or an AnalyticsManager, so nothing starts the check
  // except the test's own calls.
  void GameObjectWithManager() {
    remote = &t.rt.CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
  }

  platform_test::TestRuntime t;
  engine::LogCapture log;
  std::shared_ptr<ScriptedSource> source;
  GameManager* game = nullptr;
  FirebaseManager* remote = nullptr;
};

TEST_F(FirebaseManagerTest, ASuccessfulFetchFillsTheTuningValuesAndTheHardList) {
  auto answering = std::make_shared<ScriptedSource>();
  // The values mix a number with text on purpose: "true" has to become a bool and "0.25" a double.
  // The hard list is JSON inside a string and is parsed a second time.
  answering->answers = {
      Success({{"adTimer", 45},
               {"isToShowHardLevel", "true"},
               {"failFilledRange", "0.25"},
               {"rateUsLevel", "seven"},  // unreadable: the default stays
               {"hardLevelsSequenceData", R"({"hardLevelsSequenceData":[3,8]})"}})};
  Launch(answering);

  EXPECT_TRUE(FirebaseManager::IsFirebaseInitialized());
  EXPECT_EQ(game->adTimer, 45);
  EXPECT_TRUE(game->isToShowHardLevel);
  EXPECT_DOUBLE_EQ(game->failFilledRange, 0.25);
  EXPECT_EQ(game->rateUsLevel, 5);
  // firstAdTime is not among the fetched keys, so it keeps its starting value of 60.
  EXPECT_EQ(game->firstAdTime, 60);
  EXPECT_EQ(game->levelSequence->sequenceArray, (std::vector<std::int32_t>{3, 8}));
  EXPECT_TRUE(log.Contains("Fetching data..."));
  EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time 12/25/2026 00:00:00)."));
  EXPECT_TRUE(log.Contains("Data Fetched Successfully"));
  // This preference marks that the theme has been set once, which is what later fetches depend on.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsModeInitialized"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsDarkMode"), 1);
}

// The first successful fetch puts the dark theme back once; a later one leaves the player's
// choice alone.
TEST_F(FirebaseManagerTest, OnlyTheFirstSuccessfulFetchForcesTheDarkTheme) {
  auto answering = std::make_shared<ScriptedSource>();
  answering->answers = {Success({}), Success({})};
  engine::PlayerPrefs::SetInt("IsDefaultValuesInitialized", 1);  // a store of earlier launches
  engine::PlayerPrefs::SetInt("IsDarkMode", 0);
  Launch(answering);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsDarkMode"), 1);

  engine::PlayerPrefs::SetInt("IsDarkMode", 0);
  remote->FetchDataAsync();
  t.rt.RunFrames(4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsDarkMode"), 0);
}

// A theme the player switched to before the first successful fetch (offline launches) stays;
// the fetch still marks the theme as set up.
TEST_F(FirebaseManagerTest, TheFirstSuccessfulFetchKeepsAThemeThePlayerChose) {
  auto answering = std::make_shared<ScriptedSource>();
  answering->answers = {Success({})};
  engine::PlayerPrefs::SetInt("IsDefaultValuesInitialized", 1);  // a store of earlier launches
  engine::PlayerPrefs::SetInt("IsDarkMode", 0);
  engine::PlayerPrefs::SetInt("IsModeChosen", 1);
  Launch(answering);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsModeInitialized"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsDarkMode"), 0);
}

struct FailureCase {
  const char* name;
  RemoteConfigStatus status;
  const char* says;  // none: an invalid document is not reported
};

using test_support::PrintTo;  // the cases print by name

class FirebaseFetchFailure : public FirebaseManagerTest,
                             public ::testing::WithParamInterface<FailureCase> {};

// A launch whose fetch does not succeed plays with the starting values, and the theme is not
// touched.
TEST_P(FirebaseFetchFailure, SaysWhyAndAppliesNothing) {
  auto answering = std::make_shared<ScriptedSource>();
  answering->answers = {Failed(GetParam().status)};
  Launch(answering);
  // Initialised means that the start-up has finished, not that values arrived, so it is true even
  // after a failed fetch.
  EXPECT_TRUE(FirebaseManager::IsFirebaseInitialized());
  EXPECT_TRUE(log.Contains("Fetch encountered an error."));
  // A case without a message has nothing to search for, and its null pointer must not reach
  // Contains.
  if (GetParam().says) {
    EXPECT_TRUE(log.Contains(GetParam().says));
  }
  EXPECT_FALSE(log.Contains("Data Fetched Successfully"));
  // 30 is the GameManager's starting value, and the missing key below shows that the one-time
  // theme step is still to come for a later successful fetch.
  EXPECT_EQ(game->adTimer, 30);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsModeInitialized"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FirebaseFetchFailure,
                         ::testing::Values(FailureCase{"Throttled", RemoteConfigStatus::Throttled,
                                                       "Fetch throttled until 12/25/2026 01:00:00"},
                                           FailureCase{"Error", RemoteConfigStatus::Error,
                                                       "Fetch failed for unknown reason"},
                                           FailureCase{"Invalid", RemoteConfigStatus::Invalid,
                                                       nullptr}),
                         test_support::ByName());

// With a dependency missing the chain ends before the fetch: the status is kept and logged, and
// the manager stays uninitialised.
TEST_F(FirebaseManagerTest, AFailedDependencyCheckStopsTheChain) {
  Launch(std::make_shared<ScriptedSource>(engine::DependencyStatus::UnavailableMissing));
  EXPECT_FALSE(FirebaseManager::IsFirebaseInitialized());
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(log.Contains("Fetching data..."));
  EXPECT_EQ(remote->dependencyStatus(), engine::DependencyStatus::UnavailableMissing);
}

// The guard has to hold in two states, with the check pending and with it completed. The first two
// calls come before any frame has run, the third after four frames, and the source still counts
// one check.
TEST_F(FirebaseManagerTest, TwoCallsStartOneCheck) {
  auto answering = std::make_shared<ScriptedSource>();
  engine::RemoteConfig::SetSource(answering);
  GameObjectWithManager();
  remote->OnFireBase();
  remote->OnFireBase();  // while the first check is in flight
  t.rt.RunFrames(4);
  remote->OnFireBase();  // and after it
  t.rt.RunFrames(4);
  EXPECT_EQ(answering->checks, 1);
}

// The defaults and the member initialisers of GameManager are two separate lists of the same
// values. Comparing whole maps catches a changed value as well as a key missing on either side, so
// a new tuning value has to be added to both and to this table.
TEST_F(FirebaseManagerTest, TheRegisteredDefaultsAreTheRootObjectsStartingValues) {
  GameManager& fresh = t.rt.CreateObject("GameManager").AddComponent<GameManager>();
  const engine::RemoteConfigValues::Map defaults = FirebaseManager::RegisteredDefaults();
  const engine::RemoteConfigValues::Map starting = {
      {"adTimer", fresh.adTimer},
      {"firstAdTime", fresh.firstAdTime},
      {"adTimerAfter25Levels", fresh.adTimerAfter25Levels},
      {"autoCompleteRange", fresh.autoCompleteRange},
      {"rateUsLevel", fresh.rateUsLevel},
      {"failFilledRange", fresh.failFilledRange},
      {"isToShowSingleBanner", fresh.isToShowSingleBanner},
      {"isToShowCollapsableBanner", fresh.isToShowCollapsableBanner},
      {"isToShowHardLevel", fresh.isToShowHardLevel},
      {"hardLevelsSequenceData", fresh.hardLevelsSequenceData}};
  EXPECT_EQ(defaults, starting);
}

}  // namespace
