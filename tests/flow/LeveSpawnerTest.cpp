#include "flow/LeveSpawner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "flow/PrefsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "puzzle/EventManager.h"
#include "puzzle/PuzzleHarness.h"
#include "scenes/LevelTemplate.h"
#include "scenes/SandboxScene.h"
#include "services/AnalyticsManager.h"
#include "services/GameManager.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using engine::PlayerPrefs;
using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::LeveSpawner;
using Tavro::Pathlet::PrefsHandler;

// Drawings 1 and 2 exist; the spawner names them "Levels/<index + 1>".
class LeveSpawnerTest : public ::testing::Test {
 protected:
  // Config() writes the drawings into the folder before the runtime is built from it, which needs
  // dir to be declared ahead of t.
  LeveSpawnerTest() : t(60, Config(dir)) {
    engine::Analytics::SetBackend(recorder);
    scenes::RegisterLevelTemplates(t.rt, scenes::SandboxScene::DarkLook());
    t.rt.CreateObject("GameManager").AddComponent<GameManager>();
    t.rt.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    // Drops whatever the managers reported while starting, so a test sees the events of its own
    // spawner.
    recorder->Clear();
  }
  ~LeveSpawnerTest() override {
    engine::Analytics::SetBackend(nullptr);
    engine::Log::SetEnabled(true);
  }
  // Static because it runs in the initialiser list, before the runtime member exists. Drawing 1 is
  // the triangle and drawing 2 the star.
  static engine::RuntimeConfig Config(const test_support::TempDir& folder) {
    std::filesystem::create_directories(folder.path() / "Levels");
    std::ofstream(folder.path() / "Levels" / "1.json") << puzzle_test::FixtureText("triangle");
    std::ofstream(folder.path() / "Levels" / "2.json") << puzzle_test::FixtureText("star");
    engine::RuntimeConfig config;
    config.resourceDirectory = folder.path();
    return config;
  }
  // The object is already active when the component is added, so the spawner has done its work on
  // return and tests check it without running a frame.
  LeveSpawner& Spawn() { return t.rt.CreateObject("LeveSpawner").AddComponent<LeveSpawner>(); }
  // The progression events as "status progression".
  std::vector<std::string> Progression() const {
    std::vector<std::string> lines;
    for (const auto& e : recorder->events())
      if (e.sdk == "progression" && e.event == "progression")
        lines.push_back(e.members.value("status", "") + " " + e.members.value("progression", ""));
    return lines;
  }

  test_support::TempDir dir{"pathlet-spawner"};
  std::shared_ptr<engine::RecordingAnalytics> recorder =
      std::make_shared<engine::RecordingAnalytics>();
  platform_test::TestRuntime t;
};

TEST_F(LeveSpawnerTest, FreshInstallSpawnsTheFirstDrawingAndReportsItsStart) {
  LeveSpawner& spawner = Spawn();
  ASSERT_NE(spawner.currentSpawnedLevel.get(), nullptr);
  // The index counts from 0, while the reported level and the number kept for ads count from 1.
  EXPECT_EQ(spawner.lvlNumber, 0);
  EXPECT_EQ(Progression(), std::vector<std::string>{"Start Level_1"});
  EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::GameInitialized));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumberForAd), 1);
}

// Shown number 85 completed: index 85 and number 86 are stored; the next spawn plays drawing 1.
TEST_F(LeveSpawnerTest, PastTheLastDrawingTheNextSpawnStartsAgainFromTheFirst) {
  // Index 84 goes with shown number 85. No drawing can be loaded for it here, yet completion must
  // still move the progress on.
  PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, 84);
  PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, 85);
  engine::LogCapture missing;  // drawing 85 is not among the fixtures
  LeveSpawner& first = Spawn();
  EventManager::InvokePathCompleted(false);  // changes nothing
  EXPECT_EQ(PlayerPrefs::GetInt(PrefsHandler::CurrentLevel), 84);
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefsHandler::CurrentLevel), 85);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber), 86);
  // The first spawner is removed and a frame run before the second is made, so the two do not work
  // side by side.
  engine::Destroy(first.gameObject());
  t.rt.RunFrame();

  recorder->Clear();
  LeveSpawner& next = Spawn();
  EXPECT_EQ(next.lvlNumber, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefsHandler::CurrentLevel), 0);
  EXPECT_NE(next.currentSpawnedLevel.get(), nullptr);
  // The index wraps from 85 to 0, but the shown number does not: the player sees drawing 1 again
  // as level 86.
  EXPECT_EQ(Progression(), std::vector<std::string>{"Start Level_86"});
}

// A win steps both counters by one, and a counter at the top of the 32-bit range stays there
// (the sanitizer build aborts on the overflow a plain step would be). The drawing index is set
// on the spawner itself: the store's value is brought into range at the spawn.
TEST_F(LeveSpawnerTest, AWinStepsTheCountersAndTheLargestValueStays) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Row {
    std::int32_t index, shown, storedIndex, storedShown;
  };
  for (const Row row : {Row{0, 1, 1, 2}, Row{kMax - 1, kMax - 1, kMax, kMax},
                        Row{kMax, kMax, kMax, kMax}, Row{3, kMax, 4, kMax}}) {
    SCOPED_TRACE(std::to_string(row.index) + " " + std::to_string(row.shown));
    PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, 0);
    PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, row.shown);
    LeveSpawner& spawner = Spawn();
    spawner.lvlNumber = row.index;
    EventManager::InvokePathCompleted(true);
    EXPECT_EQ(spawner.lvlNumber, row.storedIndex);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsHandler::CurrentLevel), row.storedIndex);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber), row.storedShown);
    engine::Destroy(spawner.gameObject());
    t.rt.RunFrame();
  }
}

TEST_F(LeveSpawnerTest, EveryFifthFailureIsReported) {
  Spawn();
  // Removes the start event, leaving the failures alone in the list.
  recorder->Clear();
  for (int i = 0; i < 4; ++i) EventManager::InvokeLevelFail();
  EXPECT_TRUE(Progression().empty());
  EventManager::InvokeLevelFail();
  // Five more failures make ten in all and bring the second report, so the count goes on past the
  // first one.
  for (int i = 0; i < 5; ++i) EventManager::InvokeLevelFail();
  EXPECT_EQ(Progression(), (std::vector<std::string>{"Fail Level_1", "Fail Level_1"}));
}

TEST_F(LeveSpawnerTest, TheTutorialHidesTheDrawingAndItsCloseBringsItBack) {
  LeveSpawner& spawner = Spawn();
  // Held across both signals: the same object is switched off and on again, not destroyed and
  // respawned.
  engine::GameObject& level = *spawner.currentSpawnedLevel;
  EventManager::InvokeActivateTutorial(true);
  EXPECT_FALSE(level.activeSelf());
  EventManager::InvokeActivateTutorial(false);
  EXPECT_TRUE(level.activeSelf());
}

}  // namespace
