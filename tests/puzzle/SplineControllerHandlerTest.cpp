#include "puzzle/SplineControllerHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/PuzzleHarness.h"
#include "services/GameManager.h"
#include "support/CaseName.h"

namespace {

using puzzle_test::Level;
using Tavro::Pathlet::EventManager;
using ::testing::ElementsAre;

constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();

// A press away from every node begins a stroke at the nearest junction, and in that same frame
// the best aligned segment there fills up to the press point's projection.
TEST(SplineControllerHandlerCapture, PressAwayFromNodesStartsAtNearestJunction) {
  Level level("triangle");
  level.Press({0.5f, 2.0f, 0});  // below and right of the apex
  level.Frame();
  const auto& tracer = level.tracer();
  EXPECT_TRUE(tracer.isDragStart());
  EXPECT_EQ(tracer.closestIndex(), 0);  // s0 from the apex, tied in distance with s2's end
  EXPECT_THAT(tracer.nearbyIndexes, ElementsAre(0, 5));
  EXPECT_EQ(tracer.currentFillingIndex, 0);
  EXPECT_NEAR(level.Clip(0).second, 6.5 / 34, 0.01);  // the projection onto the chord
  EXPECT_EQ(level.Clip(0).first, 0);
  EXPECT_NEAR(level.sandbox.levelRoot()->Find("sphere")->transform().position().y, 2.0f, 1e-3);
}

TEST(SplineControllerHandlerCapture, PressAlreadyPastTheShareSnapsAtOnce) {
  Level level("triangle");
  GameManager::instance->autoCompleteRange = 30;
  level.Press({1.0f, 1.3f, 0});  // about a third of the way along s0
  level.Frame();
  EXPECT_TRUE(level.Filled(0));
  EXPECT_EQ(level.signals.Count("onLineComplete"), 1);
  // The stroke now stands at the far junction: s0's end and s1's start.
  EXPECT_THAT(level.tracer().nearbyIndexes, ElementsAre(1, 2));
  EXPECT_TRUE(level.tracer().isDragStart());
}

// The captured record comes first, the rest of its joint follows in array order; of equally
// distant records the earliest is captured.
TEST(SplineControllerHandlerCapture, JointGroupOrderAndDistanceTies) {
  Level level("near_joint");
  level.Frame();
  auto& tracer = level.tracer();
  tracer.CalculateAllClosestPoints({0.45f, 0.05f, 0});
  EXPECT_EQ(tracer.closestIndex(), 4);
  EXPECT_THAT(tracer.nearbyIndexes, ElementsAre(4, 0, 2));
  tracer.CalculateAllClosestPoints({0.15f, 0, 0});  // as far from junction 0 as from junction 1
  EXPECT_EQ(tracer.closestIndex(), 0);
  EXPECT_THAT(tracer.nearbyIndexes, ElementsAre(0, 2, 4));
  EXPECT_FLOAT_EQ(tracer.shortestDistance(), 0.15f);
}

TEST(SplineControllerHandlerCapture, NoRecordBeginsNoStroke) {
  engine::LogCapture log;
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);
  scenes::SandboxScene sandbox(rt);
  ASSERT_TRUE(sandbox.LoadLevelText(R"({"junctions": [[0, 0]], "segments": [], "solution": []})",
                                    "empty.json"));
  puzzle_test::SignalLog signals;
  input.Press(sandbox.ScreenPoint({0, 0, 0}));
  rt.RunFrame();
  EXPECT_FALSE(sandbox.tracer()->isDragStart());
  input.Release();
  rt.RunFrame();
  EXPECT_TRUE(signals.entries.empty());
}

TEST(SplineControllerHandlerCapture, PressOnHudButtonBeginsNoStroke) {
  Level level("triangle");
  engine::GameObject& button = level.rt.CreateObject("HintButton", level.sandbox.canvas());
  auto& rect = button.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {400, 400};  // over the middle of the screen, where the drawing is
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();
  level.Press({0.5f, 0.2f, 0});
  level.Frame();
  EXPECT_FALSE(level.tracer().isInputHeldDown());
  EXPECT_FALSE(level.tracer().isDragStart());
  level.Release();
  level.Frame();
  EXPECT_TRUE(level.signals.entries.empty());
  EXPECT_FALSE(level.log.Contains("Setting Input Held Down"));
}

// The chord decides, not the spline's tangent: s0 leaves the junction heading down and right,
// but its chord points straight down, so a finger to the right and a little down picks s2.
TEST(SplineControllerHandlerChoice, ChordDirectionAndScoreTies) {
  Level level("junction_of_three");
  level.Press({2.0f, -0.353f, 0});
  level.Frame();
  EXPECT_EQ(level.tracer().currentFillingIndex, 4);  // s2 from the centre
  EXPECT_EQ(level.Clip(0), std::make_pair(0.0, 0.0));
  EXPECT_NEAR(level.Clip(2).second, 0.258, 0.01);
  level.Release();
  level.Frame(30);  // the fail and its reset

  // Straight up, between s1 and s2: equal scores go to the earlier record of the group.
  level.Press({0, 2.0f, 0});
  level.Frame();
  EXPECT_EQ(level.tracer().currentFillingIndex, 2);
}

struct SnapCase {
  const char* name;
  std::optional<std::int64_t> rootRange;  // none: no root object
  bool fromEnd;                           // entered at s1's end (ClipTo)
  double fraction;                        // where the finger ends, along s1 from its start
  bool snapped;
};

using test_support::PrintTo;  // the cases print by name

class SplineControllerHandlerSnapTable : public ::testing::TestWithParam<SnapCase> {};

// Segment s1 of the triangle runs straight from (3, -2) to (-3, -2).
TEST_P(SplineControllerHandlerSnapTable, SnapsAtTheAutoCompleteShare) {
  const SnapCase& c = GetParam();
  scenes::SandboxScene::Options options;
  options.rootObject = c.rootRange.has_value();
  Level level("triangle", options);
  if (c.rootRange) GameManager::instance->autoCompleteRange = *c.rootRange;
  level.Frame();
  level.Press(level.On(1, c.fromEnd ? 0.98 : 0.02));
  level.Frame();
  // Beyond the far junction when asked for a fraction outside 0..1.
  double f = c.fraction;
  engine::Vec3 at = f < 0   ? engine::Vec3{4, -2, 0}
                    : f > 1 ? engine::Vec3{-4, -2, 0}
                            : level.On(1, f);
  level.Move(at);
  level.Frame();
  EXPECT_EQ(level.Filled(1), c.snapped);
  EXPECT_EQ(level.signals.Count("onLineComplete"), c.snapped ? 1 : 0);
  if (c.snapped) {
    EXPECT_EQ(level.Clip(1), std::make_pair(0.0, 1.0));
  } else {
    double p = std::clamp(f, 0.0, 1.0);
    auto [from, to] = level.Clip(1);
    EXPECT_NEAR(c.fromEnd ? from : to, p, 0.005);
    EXPECT_EQ(c.fromEnd ? to : from, c.fromEnd ? 1.0 : 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SplineControllerHandler, SplineControllerHandlerSnapTable,
    ::testing::Values(SnapCase{"Root80Below", 80, false, 0.78, false},
                      SnapCase{"Root80Above", 80, false, 0.82, true},
                      SnapCase{"Root80EndBelow", 80, true, 0.22, false},
                      SnapCase{"Root80EndAbove", 80, true, 0.18, true},
                      SnapCase{"NoRoot90Below", std::nullopt, false, 0.88, false},
                      SnapCase{"NoRoot90Above", std::nullopt, false, 0.92, true},
                      SnapCase{"NoRoot90EndBelow", std::nullopt, true, 0.12, false},
                      SnapCase{"NoRoot90EndAbove", std::nullopt, true, 0.08, true},
                      SnapCase{"ZeroSnapsAtOnce", 0, false, 0.05, true},
                      SnapCase{"ZeroSnapsAtOnceFromEnd", 0, true, 0.95, true},
                      SnapCase{"AboveHundredNeverEvenOvershooting", 101, false, 1.5, false},
                      SnapCase{"AboveHundredNeverFromEnd", 101, true, -0.5, false},
                      // Out-of-range remote values saturate instead of wrapping to 80.
                      SnapCase{"HugeNeverSnaps", (std::int64_t{1} << 32) + 80, false, 1.5, false},
                      SnapCase{"HugeNegativeSnapsFromEnd", -(std::int64_t{1} << 40), true, 0.95,
                               true}),
    [](const ::testing::TestParamInfo<SnapCase>& row) { return std::string(row.param.name); });

TEST(SplineControllerHandlerSnap, NarrowsTheRootPercentageTo32Bits) {
  struct Row {
    std::int64_t root;
    int held;
  };
  for (Row row : {Row{80, 80}, Row{kMax32, static_cast<int>(kMax32)},
                  Row{kMax32 + 1, static_cast<int>(kMax32)},
                  Row{(std::int64_t{1} << 32) + 80, static_cast<int>(kMax32)},
                  Row{kMin32 - 1, static_cast<int>(kMin32)}}) {
    Level level("triangle");
    GameManager::instance->autoCompleteRange = row.root;
    level.Frame();
    EXPECT_EQ(level.tracer().autoCompleteRange, row.held) << row.root;
  }
}

// A spline of length 0 gives a share that is not a number: it never snaps, even at 0.
TEST(SplineControllerHandlerSnap, ZeroLengthSplineNeverSnaps) {
  Level level("zero_length");
  GameManager::instance->autoCompleteRange = 0;
  level.Press({-1, 0.5f, 0});  // away from s1, so the zero-length s0 is chosen
  level.Frame();
  level.Move({-2, -1, 0});
  level.Frame();
  EXPECT_EQ(level.tracer().currentFillingIndex, 0);
  EXPECT_FALSE(level.Filled(0));
  EXPECT_EQ(level.Clip(0), std::make_pair(0.0, 0.0));
  EXPECT_EQ(level.signals.Count("onLineComplete"), 0);
}

TEST(SplineControllerHandlerFill, TurningIntoAnotherSegmentErasesTheHalfFill) {
  Level level("triangle");
  level.Press(level.On(1, 0.02));
  level.Frame();
  level.Move(level.On(1, 0.5));
  level.Frame();
  ASSERT_NEAR(level.Clip(1).second, 0.5, 0.005);
  // Towards the apex: s0 entered at its end fills back from 1.
  level.Move(level.On(0, 0.6));
  level.Frame();
  EXPECT_EQ(level.Clip(1), std::make_pair(0.0, 0.0));
  EXPECT_NEAR(level.Clip(0).first, 0.6, 0.005);
  EXPECT_EQ(level.Clip(0).second, 1.0);
  EXPECT_EQ(level.tracer().currentFillingIndex, 1);
}

TEST(SplineControllerHandlerFill, TurningTowardsAFilledSegmentFreezesTheHalfFill) {
  Level level("triangle");
  level.Stroke(0);
  ASSERT_TRUE(level.Filled(0));
  level.Along(1, true, 10, -0.5);  // to the middle of s1
  ASSERT_NEAR(level.Clip(1).second, 0.5, 0.005);
  ASSERT_EQ(level.tracer().currentFillingIndex, 2);
  // Back up along the filled s0: ignored, and s1 keeps its half.
  level.Move(level.On(0, 0.5));
  level.Frame();
  EXPECT_NEAR(level.Clip(1).second, 0.5, 0.005);
  EXPECT_EQ(level.Clip(0), std::make_pair(0.0, 1.0));
  EXPECT_EQ(level.tracer().currentFillingIndex, 2);
  EXPECT_TRUE(level.tracer().isDragStart());
  EXPECT_EQ(level.signals.Count("onLevelFail"), 0);
}

// Two spokes traced into a loose end while the third is empty: the fail comes with the finger
// still down, and the later lift is not judged again.
TEST(SplineControllerHandlerVerdict, DeadEndFailsAtOnce) {
  Level level("loose_end");
  level.Stroke(0);
  level.Along(1, true);
  EXPECT_THAT(level.signals.entries,
              ElementsAre("onLineComplete", "onPathCompleted(false)", "onLineComplete",
                          "onPathCompleted(false)", "onLevelFail"));
  EXPECT_TRUE(level.input.held());
  EXPECT_FALSE(level.tracer().isDragStart());
  EXPECT_TRUE(level.tracer().isToBlockUserInput());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(level.Look(k), "fail") << k;
  level.Release();
  level.Frame();
  EXPECT_EQ(level.signals.Count("onCheckPathProgress"), 0);
}

// Entered from s1's far end, the stroke reaches the middle junction, where s0 has no record:
// a dead end although s0 is empty.
TEST(SplineControllerHandlerVerdict, OneWaySegmentCannotBeEnteredAtItsEnd) {
  Level level("one_way");
  EXPECT_EQ(level.tracer().nodeDataArray.size(), 3u);
  level.Stroke(1, /*fromEnd=*/true);
  EXPECT_EQ(level.signals.Count("onLevelFail"), 1);
  level.Release();
  level.Frame(20);
  level.signals.entries.clear();
  level.Stroke(0);
  level.Along(1, true);
  EXPECT_THAT(level.signals.entries, ElementsAre("onLineComplete", "onPathCompleted(false)",
                                                 "onLineComplete", "onPathCompleted(true)"));
}

TEST(SplineControllerHandlerVerdict, LiftBeforeTheLastSnapFails) {
  Level level("triangle");
  level.Stroke(0);
  level.Along(1, true);
  level.Along(2, true, 20, -0.25);  // to 75 % of the last segment
  EXPECT_FALSE(level.Filled(2));
  level.Release();
  level.Frame();
  EXPECT_THAT(level.signals.entries,
              ElementsAre("onLineComplete", "onPathCompleted(false)", "onLineComplete",
                          "onPathCompleted(false)", "onCheckPathProgress", "onLevelFail"));
  EXPECT_EQ(level.tracer().currentFillingIndex, -1);
  EXPECT_TRUE(level.tracer().nearbyIndexes.empty());
}

TEST(SplineControllerHandlerVerdict, TapIsAStrokeAndItsLiftIsJudged) {
  Level level("triangle");
  level.Press({0, 0, 0});
  level.Frame();
  level.Release();
  level.Frame();
  EXPECT_THAT(level.signals.entries, ElementsAre("onCheckPathProgress", "onLevelFail"));
  EXPECT_TRUE(level.log.Contains("Setting Input Held Down: True"));
  EXPECT_TRUE(level.log.Contains("Setting Input Held Down: False"));
}

TEST(SplineControllerHandlerVerdict, WinBlocksStrokesForGood) {
  Level level("star");
  level.Stroke(0);
  for (int k = 1; k < 5; ++k) level.Along(k, true);
  EXPECT_EQ(level.signals.Count("onPathCompleted(false)"), 4);
  EXPECT_EQ(level.signals.entries.back(), "onPathCompleted(true)");
  for (int k = 0; k < 5; ++k) EXPECT_EQ(level.Look(k), "filled") << k;
  EXPECT_TRUE(level.tracer().isToBlockUserInput());
  level.Release();
  level.Frame(60);
  level.Press(level.On(0, 0.1));
  level.Frame();
  EXPECT_FALSE(level.tracer().isDragStart());
  EXPECT_EQ(level.signals.Count("onCheckPathProgress"), 0);
  EXPECT_EQ(level.signals.Count("onLevelFail"), 0);
}

// With no segment display listed the drawing counts as complete: a lift never fails it and the
// first snap wins.
TEST(SplineControllerHandlerVerdict, LevelWithoutDisplaysIsWonByTheFirstSnap) {
  Level level("triangle");
  level.referee().pathDrawings.clear();
  level.Press({0, 0, 0});
  level.Frame();
  level.Release();
  level.Frame();
  EXPECT_THAT(level.signals.entries, ElementsAre("onCheckPathProgress"));
  level.Stroke(0);
  EXPECT_EQ(level.signals.entries.back(), "onPathCompleted(true)");
  EXPECT_TRUE(level.tracer().isToBlockUserInput());
  EXPECT_EQ(level.Look(1), "filled");
  EXPECT_FALSE(level.Filled(1));
}

// A panel opening during a stroke drops it without a verdict; the next stroke keeps what the
// first one filled.
TEST(SplineControllerHandlerPanels, UiOpenDropsTheStrokeWithoutVerdict) {
  Level level("triangle");
  level.Stroke(0);
  level.Along(1, true, 10, -0.5);
  EventManager::InvokeUiOpen(true);
  EXPECT_FALSE(level.tracer().isDragStart());
  EXPECT_EQ(level.tracer().currentFillingIndex, -1);
  level.Frame();
  level.Release();
  level.Frame();
  EXPECT_TRUE(level.Filled(0));
  EXPECT_NEAR(level.Clip(1).second, 0.5, 0.005);
  EXPECT_EQ(level.signals.Count("onCheckPathProgress"), 0);
  EXPECT_EQ(level.signals.Count("onLevelFail"), 0);

  level.Stroke(1);
  level.Along(2, true);
  EXPECT_EQ(level.signals.entries.back(), "onPathCompleted(true)");
}

TEST(SplineControllerHandlerPanels, BlockDropsTheStrokeAndUnblockAcceptsStrokes) {
  Level level("triangle");
  level.Press(level.On(0, 0.02));
  level.Frame();
  EventManager::InvokeBlockUserInput(true);
  EXPECT_FALSE(level.tracer().isDragStart());
  level.Move(level.On(0, 0.5));
  level.Frame();
  level.Release();
  level.Frame();
  EXPECT_TRUE(level.signals.entries.empty());  // neither filled nor judged
  level.Stroke(0);
  EXPECT_FALSE(level.Filled(0));
  EventManager::InvokeBlockUserInput(false);
  level.Release();
  level.Frame();
  level.Stroke(0);
  EXPECT_TRUE(level.Filled(0));
}

// One flag for every blocker: the reset after a fail lifts a block a panel asked for meanwhile.
TEST(SplineControllerHandlerPanels, ResetGameOverridesAPanelBlock) {
  Level level("triangle");
  level.Press({0, 0, 0});
  level.Frame();
  level.Release();
  level.Frame();  // the fail: blocked for 0.1 s
  ASSERT_TRUE(level.tracer().isToBlockUserInput());
  level.Frame(2);
  EventManager::InvokeBlockUserInput(true);
  level.Frame(3);
  EXPECT_TRUE(level.tracer().isToBlockUserInput());
  EXPECT_TRUE(level.tracer().IsInvoking("ResetGame"));
  level.Frame();  // 6 frames after the fail
  EXPECT_FALSE(level.tracer().isToBlockUserInput());
  level.Stroke(0);
  EXPECT_TRUE(level.Filled(0));
}

// Every segment flashes the fail look, filled or not, and 0.3 s later the drawing is empty
// again; the next attempt fails and resets the same way.
TEST(SplineControllerHandlerFailLook, FailLookThenResetTwiceInARow) {
  Level level("triangle");
  for (int attempt = 0; attempt < 2; ++attempt) {
    level.Stroke(0);
    level.Along(1, true, 10, -0.5);
    level.Release();
    level.Frame();
    ASSERT_EQ(level.signals.Count("onLevelFail"), attempt + 1);
    EXPECT_EQ(level.Clip(0), std::make_pair(0.0, 1.0));
    EXPECT_NEAR(level.Clip(1).second, 0.5, 0.005);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(level.Look(k), "fail");
    level.Frame(17);  // 17 frames after the fail: still the fail look, s0 still filled
    EXPECT_EQ(level.Look(2), "fail");
    EXPECT_TRUE(level.Filled(0));
    level.Frame();
    EXPECT_EQ(level.FilledFlags(), std::vector<bool>({false, false, false}));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(level.Look(k), "basic");
      EXPECT_EQ(level.Clip(k), std::make_pair(0.0, 0.0));
    }
  }
}

}  // namespace
