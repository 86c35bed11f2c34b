#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdmobManager.h"
#include "ads/AdsCaller.h"
#include "ads/AdsManager.h"
#include "ads/AppOpenAdCaller.h"
#include "ads/Callbacks.h"
#include "ads/UmpManager.h"
#include "flow/Variables.h"
#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/SimulatedAdSdks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/internal/AdKeys.h"
#include "scenes/internal/AdServices.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/GameManager.h"
#include "shell/SharedUI.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace ads_test {

// The "ad" records of one network and operation, for the recorder's queries.
inline test_support::TraceRecorder::Match AdOp(std::string_view sdk, std::string_view op) {
  return {{"sdk", sdk}, {"op", op}};
}

// The start scene's ad services with what they lean on (the root object, the menu registry with
// the "NoAd" pop-up, analytics recorded in memory), on the simulated networks. The networks'
// answers are waited for in the frame they are due unless the rig is told otherwise.
class AdRig {
 public:
  struct Options {
    engine::SimulatedAdSettings ads;
    engine::ConsentAnswer consent = engine::ConsentAnswer::NotRequired;
    double fps = 60;
    bool awaitAnswers = true;
    bool laterLaunch = false;  // "IsFirstTimeLoading" already set
  };

  AdRig() : AdRig(Options{}) {}
  explicit AdRig(const Options& options)
      : t(options.fps, Config()), logs(std::make_unique<engine::LogCapture>()), fps_(options.fps) {
    // The recorder goes in before any service is created, so events sent during start-up are
    // captured too.
    engine::Analytics::SetBackend(recorder);
    FirebaseManager::ResetForNewRun();
    Reset();
    auto& answers = t.rt.Extension<engine::AdAnswers>();
    // Barrier makes the frame wait for the answers due in it, which keeps runs repeatable. Free
    // lets them arrive in whatever order the worker threads deliver them.
    answers.SetDelivery(options.awaitAnswers ? engine::AdAnswers::Delivery::Barrier
                                             : engine::AdAnswers::Delivery::Free);
    // Fill settings, consent and the stored launch flag are set before the services exist, so
    // their first requests already see them.
    sdks().SetSettings(options.ads);
    sdks().SetConsentAnswer(options.consent);
    if (options.laterLaunch) t.rt.store().SetInt("IsFirstTimeLoading", 1);
    {
      engine::Runtime::BuildScope scope(t.rt);
      game = &t.rt.CreateObject("GameManager").AddComponent<GameManager>();
      // Tests rely on these countdown lengths in seconds: 60 for the first ad, then 30, and 45 at
      // level 26 and above.
      game->adTimer = 30;
      game->adTimerAfter25Levels = 45;
      game->firstAdTime = 60;
      engine::GameObject& menus = t.rt.CreateObject("SharedUI");
      ui = &menus.AddComponent<SharedUI>();
      // The pop-up starts hidden and is registered under the name Variables::NoAd, so a test can
      // tell from activeSelf() whether it was opened.
      noAd = &t.rt.CreateObject(std::string(Variables::NoAd), &menus);
      noAd->SetActive(false);
      ui->subMenus.push_back({std::string(Variables::NoAd), noAd});
      analytics = &t.rt.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
      analytics->showLogs = true;
      scenes::BuildAdServices(t.rt, scenes::AdKeys{});
    }
    // One frame runs before the Instance pointers are read, so that services which register
    // themselves as they start are found. Game time has therefore already begun when a test gets
    // the rig.
    t.rt.RunFrame();
    caller = AdsCaller::Instance;
    callbacks = Callbacks::Instance;
    mediation = AdsManager::Instance;
    primary = AdmobManager::Instance;
    appOpen = primary ? primary->appOpenAdCaller.get() : nullptr;
  }
  // Runs while the members still exist. It detaches the recorder and resets the global state so
  // that the next test does not inherit it.
  ~AdRig() {
    engine::Analytics::SetBackend(nullptr);
    FirebaseManager::ResetForNewRun();
    Reset();
    engine::Log::SetEnabled(true);
  }
  AdRig(const AdRig&) = delete;
  AdRig& operator=(const AdRig&) = delete;

  engine::SimulatedAdSdks& sdks() { return t.rt.Extension<engine::SimulatedAdSdks>(); }

  // Runs frames until `seconds` of game time have passed.
  void Run(double seconds) {
    // Rounds up to whole frames: at 60 fps, 0.51 s is 30.6 and runs 31. The small subtraction
    // keeps a product that lands a rounding error above a whole number from costing an extra
    // frame.
    const double frames = std::ceil(seconds * fps_ - 1e-6);
    for (double i = 0; i < frames; ++i) t.rt.RunFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) t.rt.RunFrame();
  }
  double fps() const { return fps_; }
  double Now() const { return t.rt.timeState().time; }

  int Analytics(std::string_view sdk, std::string_view event, std::string_view member = {},
                std::string_view value = {}) const {
    // Without `member`, each event with this sdk and name counts; with it, that member must also
    // equal `value`. A member the event lacks compares as an empty string.
    int count = 0;
    for (const engine::AnalyticsEvent& e : recorder->events()) {
      if (e.sdk != sdk || e.event != event) continue;
      if (!member.empty() && e.members.value(std::string(member), std::string()) != value) continue;
      ++count;
    }
    return count;
  }

  test_support::TraceRecorder trace;  // before the runtime: it hears the runtime's last records
  // Declared before the runtime, so it is destroyed after it and can still take events sent during
  // teardown.
  std::shared_ptr<engine::RecordingAnalytics> recorder =
      std::make_shared<engine::RecordingAnalytics>();
  platform_test::TestRuntime t;
  std::unique_ptr<engine::LogCapture> logs;
  // Non-owning pointers to components that live in the runtime `t`; they are set in the
  // constructor and are good only as long as the rig.
  GameManager* game = nullptr;
  SharedUI* ui = nullptr;
  engine::GameObject* noAd = nullptr;
  AnalyticsManager* analytics = nullptr;
  AdsCaller* caller = nullptr;
  Callbacks* callbacks = nullptr;
  AdsManager* mediation = nullptr;
  AdmobManager* primary = nullptr;
  AppOpenAdCaller* appOpen = nullptr;

 private:
  double fps_;

  static engine::RuntimeConfig Config() {
    engine::RuntimeConfig config;
    // A fixed date, so that the app-open ad's age is measured on the runtime's clock.
    config.startDate = std::chrono::system_clock::from_time_t(1798156800);
    return config;
  }
  // These statics outlive a rig, so they are cleared both before a build and after teardown
  // begins.
  static void Reset() {
    AppOpenAdCaller::IsInterstitialAdPresent = false;
    Variables::rewardType = Variables::ObjectType::None;
  }
};

}  // namespace ads_test
