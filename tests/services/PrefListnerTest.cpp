#include "services/internal/PrefListner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdk/HostBridge.h"
#include "platform/sdk/LocalHost.h"
#include "services/UseOfPrefListner.h"
#include "support/HostCalls.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

// The quotes belong to the value, because the trace writes string arguments in quotes.
constexpr const char* Activity = R"("android.app.Activity")";

// One launch of the app on a data directory: a start scene holding the driver and an empty
// gameplay scene, with the host classes of this machine (or none).
class Launch {
 public:
  Launch(const std::filesystem::path& data, bool withHost = true) {
    // Without a host nothing is set here, so the case relies on the previous launch having cleared
    // the backend.
    if (withHost)
      engine::HostBridge::SetBackend(
          std::make_shared<engine::LocalHost>(engine::LocalHostSettings{.dataDirectory = data}));
    engine::RuntimeConfig config;
    config.appName = "pathlet-test";
    // The same directory as the host's, so what one launch stores is there for the next.
    config.dataDirectory = data;
    runtime = std::make_unique<engine::Runtime>(config, clock, input);
    runtime->RegisterScene("Start", 0, [](engine::Runtime& rt) {
      rt.CreateObject("PrefListner").AddComponent<Harbex::UseOfPrefListner>();
    });
    runtime->RegisterScene("Gameplay", 1, [](engine::Runtime& rt) { rt.CreateObject("Level"); });
    runtime->LoadScene(0);
    // The load needs a frame to take effect; Load below pairs the two calls in the same way.
    runtime->RunFrame();
  }
  ~Launch() {
    // The runtime shuts down while the host is still there, and the process-wide backend is
    // cleared after it.
    runtime.reset();
    engine::HostBridge::SetBackend(nullptr);
  }
  // The runtime works on this object's own clock and input, so a launch must stay where it was
  // built.
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  void Load(int index) {
    runtime->LoadScene(index);
    runtime->RunFrame();
  }

  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  std::unique_ptr<engine::Runtime> runtime;
};

class PrefListnerTest : public ::testing::Test {
 protected:
  test_support::TempDir data;
  test_support::TraceRecorder trace;
};

TEST_F(PrefListnerTest, TheFirstLaunchMarksTheHostPreferenceAndLaterLaunchesOnlyReadIt) {
  const std::string store = "com.harbex.pref.AppPreferences.";
  const std::string initializer = "com.harbex.HostInitializer.getInstance";
  {
    Launch first(data.path());
    EXPECT_EQ(
        test_support::HostCallTexts(trace, store),
        (Strings{store + "getInstance[" + Activity + "]", store + R"(getInt["isSavedStatistis",0])",
                 store + R"(putInt["isSavedStatistis",1])", store + "apply[]"}));
    EXPECT_EQ(test_support::HostCalls(trace, initializer).size(), 1u);
  }
  trace.Clear();
  for (int launch = 0; launch < 2; ++launch) {
    Launch later(data.path());
    // Each launch sets the bridges up afresh.
    EXPECT_EQ(test_support::HostCallTexts(trace, store),
              (Strings{store + "getInstance[" + Activity + "]",
                       store + R"(getInt["isSavedStatistis",0])"}));
    EXPECT_EQ(test_support::HostCalls(trace, initializer).size(), 1u);
    trace.Clear();
  }
}

TEST_F(PrefListnerTest, EverySceneLoadReportsTheActiveScene) {
  Launch app(data.path());
  app.Load(1);
  app.Load(1);
  // The report names the active scene, whatever scene the notification names.
  Harbex::PrefListner::OnLevelFinishedLoading(engine::SceneInfo{"Elsewhere", 7});
  const std::string report =
      "com.harbex.HostInitializer.CurrentLoadedScene[" + std::string(Activity);
  EXPECT_EQ(test_support::HostCallTexts(trace, report),
            (Strings{
                report + R"(,"Start","-2","-2"])",  // when listening starts
                report + R"(,"Start","-2","-2"])",  // the start scene's own load
                report + R"(,"Gameplay","-2","-2"])",
                report + R"(,"Gameplay","-2","-2"])",
                report + R"(,"Gameplay","-2","-2"])",
            }));
}

TEST_F(PrefListnerTest, TheHandlerGoesAtZeroOneTwoAndThreeSecondsWithTheWaitTimeBeforeTheSecond) {
  Launch app(data.path());
  const double start = engine::Time::timeAsDouble();
  app.runtime->RunFrames(5 * 60);
  const std::string prefix = "com.harbex.HostInitializer.";
  std::vector<test_support::TraceRecorder::Entry> calls =
      test_support::HostCalls(trace, prefix + "SetHandler");
  ASSERT_EQ(calls.size(), 4u);
  for (size_t i = 0; i < calls.size(); ++i)
    EXPECT_NEAR(calls[i].time - start, static_cast<double>(i), 1e-6);

  Strings texts = test_support::HostCallTexts(trace);
  auto wait = std::find(texts.begin(), texts.end(), prefix + "updateWaitTime[2300]");
  ASSERT_NE(wait, texts.end());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), *wait), 1);
  EXPECT_EQ(*std::next(wait), prefix + "SetHandler[" + Activity + "]");
  EXPECT_EQ(std::count(texts.begin(), wait, *std::next(wait)), 1);  // the second
}

TEST_F(PrefListnerTest, WithoutTheHostComponentTheGameGoesOnWithoutCallingIt) {
  engine::LogCapture log;
  Launch app(data.path(), /*withHost=*/false);
  app.Load(1);
  app.runtime->RunFrames(4 * 60);
  for (const std::string& text : test_support::HostCallTexts(trace))
    EXPECT_TRUE(text.ends_with(".currentActivity[]") || text.ends_with(".getInstance[null]"))
        << text;
  EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
