#include "puzzle/LevelManager.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/PrefsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/EventManager.h"
#include "puzzle/PuzzleHarness.h"

namespace {

using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::LevelManager;
using Tavro::Pathlet::PathDrawing;
using Tavro::Pathlet::PrefsHandler;
using ::testing::ElementsAre;

class LevelManagerTest : public ::testing::Test {
 protected:
  LevelManagerTest() : rt(engine::RuntimeConfig{}, clock, input) {}

  // Displays with the given filled flags, listed by a new referee.
  LevelManager& Referee(const std::vector<bool>& flags) {
    auto& referee = rt.CreateObject("LevelManager").AddComponent<LevelManager>();
    for (bool flag : flags) {
      engine::GameObject& fill = rt.CreateObject("Fill");
      fill.AddComponent<engine::TubeGenerator>();
      auto& display = fill.AddComponent<PathDrawing>();
      display.set_isDrawingComplete(flag);
      referee.pathDrawings.emplace_back(&display);
    }
    return referee;
  }

  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt;
};

TEST_F(LevelManagerTest, VerdictOnSnapAndOnLift) {
  struct Row {
    std::vector<bool> flags;
    bool complete;
  };
  for (const Row& row : {Row{{}, true}, Row{{true, true}, true}, Row{{true, false, true}, false},
                         Row{{false}, false}}) {
    puzzle_test::SignalLog signals;  // first, so it hears each raise before the referee answers
    LevelManager& referee = Referee(row.flags);
    EXPECT_EQ(referee.IsPathCompleted(), row.complete);
    EventManager::InvokeLineComplete();
    EventManager::InvokeCheckPathProgress();
    std::vector<std::string> expected = {
        "onLineComplete", row.complete ? "onPathCompleted(true)" : "onPathCompleted(false)",
        "onCheckPathProgress"};
    if (!row.complete) expected.emplace_back("onLevelFail");
    EXPECT_EQ(signals.entries, expected);
    engine::Destroy(referee.gameObject());
  }
}

TEST_F(LevelManagerTest, ADisplayThatIsGoneCountsAsUnfilled) {
  LevelManager& referee = Referee({true, true});
  engine::Destroy(referee.pathDrawings[1]->gameObject());
  rt.RunFrame();
  EXPECT_FALSE(referee.IsPathCompleted());
}

// A skip advances both counters and reloads the active scene, which spawns the next drawing.
TEST_F(LevelManagerTest, SkipAdvancesTheCountersAndReloadsTheScene) {
  int builds = 0;
  rt.RegisterScene("Gameplay", 1, [&builds](engine::Runtime& r) {
    ++builds;
    r.CreateObject("LevelManager").AddComponent<LevelManager>();
  });
  rt.LoadScene("Gameplay");
  rt.RunFrame();
  struct Row {
    std::int32_t level, number, nextLevel, nextNumber;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  for (Row row : {Row{84, 85, 85, 86}, Row{0, 0, 1, 1}, Row{kMax, kMax, kMax, kMax}}) {
    engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, row.level);
    engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, row.number);
    int before = builds;
    EventManager::InvokeSkipLevel();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevel), row.nextLevel);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber), row.nextNumber);
    rt.RunFrame();
    EXPECT_EQ(builds, before + 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Gameplay");
  }
}

}  // namespace
