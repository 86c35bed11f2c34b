#include "services/GameManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/PrefsHandler.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdk/Vibration.h"
#include "platform/sdk/internal/RecordingVibration.h"
#include "services/Sequence.h"

namespace {

using List = std::vector<std::int32_t>;

// Notes what the start-up has done by the time the vibration plugin is initialised.
class StartupProbe final : public engine::VibrationBackend {
 public:
  // A copy of the globals as they were during Init; reading them after the frame would show only
  // their final values.
  struct Seen {
    GameManager* instance;
    bool defaultsWritten;
    int targetFrameRate;
    bool multiTouch;
  };
  void Init() override {
    seen = Seen{GameManager::instance,
                Tavro::Pathlet::PrefsHandler::GetBool(
                    Tavro::Pathlet::PrefsHandler::IsDefaultValuesInitialized),
                engine::Application::targetFrameRate(), engine::Input::multiTouchEnabled()};
  }
  void Pop() override {}
  void Vibrate(std::int64_t) override {}
  void VibratePattern(const std::vector<std::int64_t>&, int) override {}
  // Stays empty until Init runs, so a test can tell a backend that was never initialised from one
  // that saw default values.
  std::optional<Seen> seen;
};

class GameManagerTest : public ::testing::Test {
 protected:
  // The backend is global and would otherwise stay installed for the next test.
  ~GameManagerTest() override { engine::Vibration::SetBackend(nullptr); }

  GameManager& CreateGameManager() {
    return runtime.CreateObject("GameManager").AddComponent<GameManager>();
  }

  // The clock and the input are handed to the runtime, so they are declared before it and outlive
  // it.
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime runtime{engine::RuntimeConfig{}, clock, input};
};

TEST_F(GameManagerTest, StartUpRunsInOrderAndTheRootSurvivesSceneLoads) {
  auto probe = std::make_shared<StartupProbe>();
  engine::Vibration::SetBackend(probe);
  // Multi-touch has to be on beforehand, or finding it off at the end would prove nothing.
  ASSERT_TRUE(engine::Input::multiTouchEnabled());
  runtime.RegisterScene("Start", 0, [](engine::Runtime& rt) {
    rt.CreateObject("GameManager").AddComponent<GameManager>();
  });
  runtime.RegisterScene("Gameplay", 1, [](engine::Runtime& rt) { rt.CreateObject("Level"); });

  runtime.LoadScene(0);
  runtime.RunFrame();
  GameManager* root = GameManager::instance;
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(probe->seen);
  EXPECT_EQ(probe->seen->instance, root);
  EXPECT_TRUE(probe->seen->defaultsWritten);
  // A rate of -1 here and 60 after the frame places the frame-rate setting after the vibration
  // start. Multi-touch shows the same, going from true to false, while the instance and the
  // default preferences are already in place.
  EXPECT_EQ(probe->seen->targetFrameRate, -1);
  EXPECT_TRUE(probe->seen->multiTouch);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());

  runtime.LoadScene(1);
  runtime.RunFrames(2);
  EXPECT_EQ(runtime.activeScene().name, "Gameplay");
  EXPECT_NE(runtime.FindObject("Level"), nullptr);
  // Comparing addresses shows that the object itself was carried over, not rebuilt under the same
  // name.
  EXPECT_EQ(runtime.FindObject("GameManager"), &root->gameObject());
  EXPECT_EQ(GameManager::instance, root);
}

TEST_F(GameManagerTest, TuningValuesStartAtTheBuiltInDefaults) {
  GameManager& gm = CreateGameManager();
  runtime.RunFrames(3);
  EXPECT_EQ(gm.adTimer, 30);
  EXPECT_EQ(gm.firstAdTime, 60);
  EXPECT_EQ(gm.adTimerAfter25Levels, 30);
  EXPECT_EQ(gm.rateUsLevel, 5);
  EXPECT_FALSE(gm.isToShowSingleBanner);
  EXPECT_FALSE(gm.isToShowCollapsableBanner);
  EXPECT_EQ(gm.autoCompleteRange, 80);
  EXPECT_EQ(gm.failFilledRange, 0.5);
  EXPECT_FALSE(gm.isToShowHardLevel);
  EXPECT_EQ(gm.hardLevelsSequenceData, "");
  EXPECT_EQ(gm.levelSequence, nullptr);
}

// Sets a tuning value together with a hard list and runs frames, to show that neither disturbs the
// other or the remaining values.
TEST_F(GameManagerTest, FailFilledRangeIsKeptAndChangesNothing) {
  GameManager& gm = CreateGameManager();
  gm.levelSequence = std::make_shared<Sequence>();
  gm.failFilledRange = 0.75;
  gm.hardLevelsSequenceData = R"({"hardLevelsSequenceData": [9, 19, 29]})";
  gm.SetHardLevelSequence();
  runtime.RunFrames(3);
  EXPECT_EQ(gm.failFilledRange, 0.75);
  EXPECT_EQ(gm.levelSequence->sequenceArray, (List{9, 19, 29}));
  EXPECT_EQ(gm.autoCompleteRange, 80);
  EXPECT_EQ(gm.adTimer, 30);
}

// A list is taken whole or not at all: one bad element, as in [9, "19"], leaves the authored five
// numbers and logs one error. Empty text also keeps them but logs nothing, whereas an empty JSON
// list is valid and clears them. 3000000000 is refused because an int32 ends at 2147483647, while
// 9.0 is a whole number and becomes 9.
TEST_F(GameManagerTest, HardLevelTextReplacesTheAuthoredListOnlyWhenItHoldsAList) {
  const List authored = {1, 2, 3, 4, 5};
  struct Case {
    const char* text;
    List expected;
    int errors;
  };
  const Case cases[] = {
      {R"({"hardLevelsSequenceData": [9, 19, 29]})", {9, 19, 29}, 0},
      {R"({"version": 2, "hardLevelsSequenceData": [4]})", {4}, 0},
      {R"({"hardLevelsSequenceData": []})", {}, 0},
      {"", authored, 0},
      {R"({"hardLevelsSequenceData": [9, 19)", authored, 1},
      {"[9, 19, 29]", authored, 1},
      {R"({"levels": [9, 19, 29]})", authored, 1},
      {R"({"hardLevelsSequenceData": "9,19,29"})", authored, 1},
      {R"({"hardLevelsSequenceData": [9, "19"]})", authored, 1},
      {R"({"hardLevelsSequenceData": null})", authored, 1},
      // Numbers an int32 cannot hold, in every way JSON can write them.
      {R"({"hardLevelsSequenceData": [9, 3000000000]})", authored, 1},
      {R"({"hardLevelsSequenceData": [9, 1e300]})", authored, 1},
      {R"({"hardLevelsSequenceData": [9, -1e19]})", authored, 1},
      {R"({"hardLevelsSequenceData": [9, 1e400]})", authored, 1},
      {R"({"hardLevelsSequenceData": [9.0, 19]})", {9, 19}, 0},
  };
  GameManager& gm = CreateGameManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Shared, as an authored asset is: whoever else holds it sees the new list.
    auto asset = std::make_shared<Sequence>();
    asset->sequenceArray = authored;
    gm.levelSequence = asset;
    gm.hardLevelsSequenceData = c.text;

    // A new capture for each case starts its error count at zero, so the cases don't add up.
    engine::LogCapture log;
    gm.SetHardLevelSequence();
    // The list is changed inside the existing object; assigning a new Sequence would leave other
    // holders with the old one.
    EXPECT_EQ(gm.levelSequence, asset);
    EXPECT_EQ(asset->sequenceArray, c.expected);
    EXPECT_EQ(log.CountErrors(), c.errors);
  }
}

// Valid text with no Sequence to fill is reported, and none is created to receive it.
TEST_F(GameManagerTest, HardLevelListWithoutATargetIsAnError) {
  GameManager& gm = CreateGameManager();
  gm.hardLevelsSequenceData = R"({"hardLevelsSequenceData": [9]})";
  engine::LogCapture log;
  gm.SetHardLevelSequence();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_EQ(gm.levelSequence, nullptr);
}

TEST_F(GameManagerTest, ALaterRootTakesOverAndTheInstanceNeverDangles) {
  GameManager& first = CreateGameManager();
  GameManager& second = CreateGameManager();
  EXPECT_EQ(GameManager::instance, &second);

  // Destroying the earlier root must not clear the instance, because by then it points to the
  // later one. Only the destruction of the current holder sets it to null.
  engine::Destroy(first.gameObject());
  EXPECT_EQ(GameManager::instance, &second);
  engine::Destroy(second.gameObject());
  EXPECT_EQ(GameManager::instance, nullptr);
}

TEST(SequenceTest, InitializeSequenceFillsZerosAndRefusesANegativeSize) {
  Sequence sequence;
  sequence.sequenceArray = {4, 8};
  // The old contents are dropped, not resized: {4, 8} becomes three zeros, with no 4 or 8 kept at
  // the front.
  sequence.InitializeSequence(3);
  EXPECT_EQ(sequence.sequenceArray, (List{0, 0, 0}));

  engine::LogCapture log;
  // A negative size is refused before the list is touched, so the three zeros from the previous
  // call remain.
  sequence.InitializeSequence(-1);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_EQ(sequence.sequenceArray, (List{0, 0, 0}));

  // Zero is a valid size and empties the list.
  sequence.InitializeSequence(0);
  EXPECT_TRUE(sequence.sequenceArray.empty());
}

}  // namespace
