#include "scenes/LevelTemplate.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineProjector.h"
#include "platform/spline/SplineRenderer.h"
#include "puzzle/PuzzleHarness.h"
#include "scenes/LevelFile.h"
#include "scenes/SandboxScene.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using Tavro::Pathlet::ClipType;
using Tavro::Pathlet::NodeData;
using Tavro::Pathlet::PathDrawing;

class LevelTemplateTest : public ::testing::Test {
 protected:
  explicit LevelTemplateTest(engine::RuntimeConfig config = {})
      : rt(std::move(config), clock, input) {}

  // Passes the fixture's look explicitly, so these tests work without RegisterLevelTemplates.
  engine::GameObject* Build(const std::string& text, const char* name = "level.json") {
    return scenes::BuildLevelFromText(rt, text, name, nullptr, look);
  }
  // The name may be a path through the tree, such as "Segment 0/Fill". The check is an EXPECT
  // because gtest's ASSERT macros only compile in functions that return void.
  engine::GameObject& Child(engine::GameObject& root, const std::string& name) {
    engine::GameObject* found = root.Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Members are constructed in this order and destroyed in reverse: the clock and input must exist
  // before the runtime that is given them, and the log capture spans the runtime's whole life.
  engine::LogCapture log;
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt;
  scenes::LevelLook look = scenes::SandboxScene::DarkLook();
};

// A small good level; each error case breaks one thing in it.
Json GoodLevel() {
  // The error rows count on these sizes: with three junctions and two segments, 3 and 2 are the
  // first indices out of range. Segment 1 can be entered from its "from" end only, which
  // StepEndWithoutRecord needs.
  return Json::parse(R"({
    "junctions": [[0, 0], [3, 0], [0, 3]],
    "segments": [{"from": 0, "to": 1}, {"from": 1, "to": 2, "enter": "from"}],
    "solution": [[0, "from"], [1, "from"]]
  })");
}

// The text is a function, so a row's level is built when its turn comes and not while the table is
// initialized; for TooLarge that is over a megabyte.
struct ErrorCase {
  const char* name;
  std::function<std::string()> text;
  const char* problem;  // part of the one error line
};

// The returned function owns its copy of the edit and starts from a fresh good level on each call,
// so no row sees another's change.
std::function<std::string()> Edit(std::function<void(Json&)> edit) {
  return [edit] {
    Json level = GoodLevel();
    edit(level);
    return level.dump();
  };
}

// For text a Json value cannot hold or would not dump, such as a cut-off list or 1e400. Only the
// pointer is kept, so pass a literal; the text ends at the first NUL, which is why the NUL row
// builds its own string.
std::function<std::string()> Raw(const char* text) {
  return [text] { return std::string(text); };
}

// Points on the line y = 1, 0.01 apart, so they are distinct and stay well inside the drawing: 257
// of them end at x = 2.56. Only their number can be at fault.
Json Points(int count) {
  Json points = Json::array();
  for (int i = 0; i < count; ++i) points.push_back({i * 0.01, 1});
  return points;
}

// `levels` arrays, each inside the one before.
Json Nested(int levels) {
  Json value = Json::array();
  // Json::array is spelled out because braces around a single Json may be taken as a copy of it,
  // which would add no level. Nested(1) is [] and Nested(3) is [[[]]].
  for (int i = 1; i < levels; ++i) value = Json::array({value});
  return value;
}

// The good level with `notes` (a member the loader ignores), padded with spaces to `bytes`.
std::string Padded(Json notes, std::size_t bytes) {
  Json level = GoodLevel();
  level["notes"] = std::move(notes);
  std::string text = level.dump();
  // Spaces after the closing brace are valid JSON, so padding changes nothing but the size. The
  // max keeps resize from cutting the text: a size of 0 leaves it as dumped.
  text.resize(std::max(bytes, text.size()), ' ');
  return text;
}

// Each row's text fails at the check its message names. HugeIndex is 2^32, which would wrap to 0
// in 32 bits and then be reported as the same junction at both ends, so expecting "out of range"
// shows that the full value was tested. Nested(32) sits inside the level's own object, making 33
// levels.
const ErrorCase kErrors[] = {
    {"NotJson", Raw(R"({"junctions": [)"), "not valid JSON"},
    {"EmptyText", Raw(""), "not valid JSON"},
    {"NotAnObject", Raw("[1, 2]"), "top level is not an object"},
    {"NoJunctions", Edit([](Json& l) { l.erase("junctions"); }), "'junctions' is missing"},
    {"NoSegments", Edit([](Json& l) { l.erase("segments"); }), "'segments' is missing"},
    {"NoSolution", Edit([](Json& l) { l.erase("solution"); }), "'solution' is missing"},
    {"JunctionsNotAList", Edit([](Json& l) { l["junctions"] = Json::object(); }),
     "junctions is not a list"},
    {"JunctionNotAPoint", Edit([](Json& l) { l["junctions"][1] = {3}; }),
     "junction 1 is not a point"},
    {"CoordinateNotANumber", Edit([](Json& l) {
       l["junctions"][1] = {"3", 0};
     }),
     "junction 1 x is not a number"},
    {"CoordinateNearTheLargestDouble", Edit([](Json& l) {
       // Finite as a double but far beyond a float, so the range has to be checked before the
       // value is narrowed.
       l["junctions"][2] = {0, 1e308};
     }),
     "junction 2 y 1e+308 is outside [-1000, 1000]"},
    {"NumberBeyondDouble", Raw(R"({"junctions": [[0, 1e400]], "segments": [], "solution": []})"),
     "a number too large for a double (at byte"},
    {"SegmentNotAnObject", Edit([](Json& l) { l["segments"][0] = 5; }),
     "segment 0 is not an object"},
    {"SegmentWithoutTo", Edit([](Json& l) { l["segments"][1].erase("to"); }),
     "segment 1: member 'to' is missing"},
    {"FromOutOfRange", Edit([](Json& l) { l["segments"][0]["from"] = 3; }),
     "segment 0 from 3 is out of range"},
    {"NegativeIndex", Edit([](Json& l) { l["segments"][0]["to"] = -1; }),
     "segment 0 to -1 is out of range"},
    {"HugeIndex", Edit([](Json& l) { l["segments"][0]["to"] = std::uint64_t{1} << 32; }),
     "out of range"},
    {"FractionalIndex", Edit([](Json& l) { l["segments"][0]["to"] = 0.5; }),
     "segment 0 to is not an index"},
    {"SameJunctionAtBothEnds", Edit([](Json& l) { l["segments"][0]["to"] = 0; }),
     "segment 0 has the same junction 0 at both ends"},
    {"NoEnterableEnd", Edit([](Json& l) { l["segments"][0]["enter"] = "none"; }),
     "segment 0 has no enterable end"},
    {"UnknownEnter", Edit([](Json& l) { l["segments"][0]["enter"] = "sideways"; }),
     "segment 0 enter is not"},
    {"ViaNotAList", Edit([](Json& l) { l["segments"][0]["via"] = 3; }),
     "segment 0 via is not a list"},
    {"ViaPointBeyondFloat", Edit([](Json& l) {
       l["segments"][0]["via"] = {{-1e39, 0}};
     }),
     "segment 0 via point 0 x -1e+39 is outside [-1000, 1000]"},
    {"TooManyViaPoints", Edit([](Json& l) { l["segments"][0]["via"] = Points(65); }),
     "segment 0 has 65 via points"},
    {"TooManyJunctions", Edit([](Json& l) { l["junctions"] = Points(257); }), "257 junctions"},
    {"TooManySegments", Edit([](Json& l) {
       l["segments"] = Json::array();
       // All are copies of one valid segment, and the solution's segments 0 and 1 still exist, so
       // the count is the only thing wrong.
       for (int i = 0; i < 513; ++i) l["segments"].push_back({{"from", 0}, {"to", 1}});
     }),
     "513 segments"},
    {"SolutionNotAList", Edit([](Json& l) { l["solution"] = "0 from"; }), "solution is not a list"},
    {"StepMalformed", Edit([](Json& l) { l["solution"][0] = {0}; }),
     "solution step 0 is not [segment"},
    {"StepSegmentOutOfRange", Edit([](Json& l) {
       l["solution"][1] = {2, "from"};
     }),
     "solution step 1 segment 2 is out of range"},
    {"StepEndUnknown", Edit([](Json& l) {
       l["solution"][0] = {0, "middle"};
     }),
     "solution step 0 end is not"},
    {"StepEndWithoutRecord", Edit([](Json& l) {
       // "to" is a valid end name and segment 1 exists, but its "enter" is "from", so there is no
       // record for the step to use.
       l["solution"][1] = {1, "to"};
     }),
     "enters segment 1 from its \"to\" end, which has no node record"},
    {"ThresholdBeyondFloat", Edit([](Json& l) { l["closeDistanceThreshold"] = 1e39; }),
     "closeDistanceThreshold 1e+39 is beyond the range of a float"},
    {"TitleNotText", Edit([](Json& l) { l["title"] = 5; }), "title is not text"},
    {"CoordinateOutsideTheDrawing", Edit([](Json& l) {
       // Just past the edge; exactly 1000 is accepted, as ALevelAtEveryLimitLoads shows.
       l["junctions"][1] = {1000.5, 0};
     }),
     "junction 1 x 1000.5 is outside [-1000, 1000]"},
    // The JSON library would stop reading at the NUL and take the level before it.
    {"NulAfterTheLevel", [] { return GoodLevel().dump() + std::string(1, '\0') + "]"; },
     "a NUL byte (at byte"},
    {"NestedTooDeep", [] { return Padded(Nested(32), 0); }, "nested deeper than 32 levels"},
    {"TooLarge", [] { return Padded({}, scenes::MaxLevelFileBytes + 1); },
     "more than 1048576 bytes"},
};

TEST_F(LevelTemplateTest, RefusedLevelsSayWhyOnceAndLeaveNothing) {
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.name);
    // The rows share one runtime and one log, so the log is emptied and the object mark taken anew
    // for each row.
    log.Clear();
    const size_t objects = rt.ObjectMark();
    EXPECT_EQ(Build(c.text(), "bad.json"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.CountErrors(), 1);
    const std::string& line = log.lines()[0].text;
    EXPECT_NE(line.find("'bad.json'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_EQ(rt.ObjectMark(), objects);
  }
}

TEST_F(LevelTemplateTest, ALevelAtEveryLimitLoads) {
  Json level = GoodLevel();
  level["junctions"] = Points(scenes::MaxJunctions);
  // Both signs of the inclusive coordinate limit in one point. No segment uses junction 2, so the
  // splines stay short.
  level["junctions"][2] = {-scenes::MaxCoordinate, scenes::MaxCoordinate};
  level["segments"] = Json::array();
  for (std::size_t i = 0; i < scenes::MaxSegments; ++i)
    level["segments"].push_back({{"from", 0}, {"to", 1}});
  level["segments"][0]["via"] = Points(scenes::MaxViaPoints);
  level["notes"] = Nested(scenes::MaxNesting - 1);  // inside the top level's object
  // dump writes the leading quote as \", so a depth count that ignored escapes would think the
  // text ended there and count 40 open brackets, over the limit of 32.
  level["title"] = "\"" + std::string(40, '[');     // brackets in text are not nesting
  std::string text = level.dump();
  // Makes sure the resize below can only pad; cutting the text would break the JSON.
  ASSERT_LE(text.size(), scenes::MaxLevelFileBytes);
  text.resize(scenes::MaxLevelFileBytes, ' ');
  EXPECT_NE(Build(text), nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

TEST_F(LevelTemplateTest, GoodLevelBuildsTheListsInFileOrder) {
  engine::GameObject* root = Build(puzzle_test::FixtureText("junction_of_three"));
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.lines().empty());
  auto* tracer = root->GetComponentInChildren<Tavro::Pathlet::SplineControllerHandler>();
  auto* referee = root->GetComponentInChildren<Tavro::Pathlet::LevelManager>();
  auto* hint = root->GetComponentInChildren<Tavro::Pathlet::HintManager>();
  ASSERT_TRUE(tracer && referee && hint);

  // What one node record should hold: the segment it belongs to, the junction it stands on and the
  // one at the other end. Segment k runs from junction 0 to junction k + 1 and gives two records,
  // its "from" end first with ClipFrom, then its "to" end with ClipTo.
  struct Record {
    int segment, junction, far;
    ClipType clip;
  };
  const Record expected[] = {{0, 0, 1, ClipType::ClipFrom}, {0, 1, 0, ClipType::ClipTo},
                             {1, 0, 2, ClipType::ClipFrom}, {1, 2, 0, ClipType::ClipTo},
                             {2, 0, 3, ClipType::ClipFrom}, {2, 3, 0, ClipType::ClipTo}};
  ASSERT_EQ(tracer->nodeDataArray.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    const NodeData& node = *tracer->nodeDataArray[i];
    const Record& e = expected[i];
    engine::GameObject& segment = Child(*root, "Segment " + std::to_string(e.segment));
    EXPECT_EQ(node.clipType, e.clip);
    EXPECT_EQ(node.transform().position(),
              Child(*root, "Junction " + std::to_string(e.junction)).transform().position());
    EXPECT_EQ(node.connectedNode.get(),
              &Child(*root, "Junction " + std::to_string(e.far)).transform());
    // Both records of a segment share that segment's spline and its one drawing.
    EXPECT_EQ(node.splineComputer.get(), segment.GetComponent<engine::SplineComputer>());
    EXPECT_EQ(node.pathDrawer.get(), segment.Find("Fill")->GetComponent<PathDrawing>());
  }
  ASSERT_EQ(referee->pathDrawings.size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(referee->pathDrawings[static_cast<size_t>(k)].get(),
              Child(*root, "Segment " + std::to_string(k) + "/Fill").GetComponent<PathDrawing>());
  // With two records per segment, an end's index is 2 * segment, plus 1 for "to": [1, "to"] is 3
  // and [2, "from"] is 4. The hint must hold the same records as the tracer, not copies.
  ASSERT_EQ(hint->nodesArray.size(), 2u);  // [1, "to"], [2, "from"]
  EXPECT_EQ(hint->nodesArray[0], tracer->nodeDataArray[3]);
  EXPECT_EQ(hint->nodesArray[1], tracer->nodeDataArray[4]);

  EXPECT_EQ(tracer->closeDistanceThreshold, 0.5f);
  EXPECT_EQ(tracer->cameraZDepth, look.cameraZDepth);
  EXPECT_EQ(tracer->recoveryTime, look.recoveryTime);
  EXPECT_EQ(tracer->sphere.get(), &Child(*root, "sphere").transform());
  EXPECT_EQ(tracer->splineProjector->projectTarget, tracer->sphere);
}

TEST_F(LevelTemplateTest, SegmentsPassThroughTheirPointsAndStartEmpty) {
  Json level = Json::parse(puzzle_test::FixtureText("junction_of_three"));
  // 0.8 has no exact binary form and is narrowed from double to float, hence the tolerant
  // comparison below.
  level["closeDistanceThreshold"] = 0.8;
  engine::GameObject* root = Build(level.dump());
  ASSERT_NE(root, nullptr);
  EXPECT_FLOAT_EQ(root->GetComponentInChildren<Tavro::Pathlet::SplineControllerHandler>()
                      ->closeDistanceThreshold,
                  0.8f);
  const auto& spline = *Child(*root, "Segment 0").GetComponent<engine::SplineComputer>();
  EXPECT_EQ(spline.EvaluatePosition(0), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(spline.EvaluatePosition(1), (engine::Vec3{0, -4, 0}));
  engine::Vec3 via{1.8f, -2, 0};
  // The fraction at which the spline passes the via point isn't known beforehand, so the point is
  // projected to get it and the position there is compared with the point.
  EXPECT_LT(engine::Vec3::Distance(spline.EvaluatePosition(spline.Project(via)), via), 1e-4f);

  for (int k = 0; k < 3; ++k) {
    engine::GameObject& segment = Child(*root, "Segment " + std::to_string(k));
    const auto& line = *segment.GetComponent<engine::SplineRenderer>();
    EXPECT_EQ(line.material, look.lineMaterial);  // one shared theme material
    EXPECT_EQ(line.width, look.lineWidth);
    const PathDrawing& display = *segment.Find("Fill")->GetComponent<PathDrawing>();
    ASSERT_NE(display.tubeGenerator(), nullptr);  // woke after the tube was in place
    // Both clip ends at 0 leave a range of no length, so nothing is drawn yet.
    EXPECT_EQ(display.tubeGenerator()->clipFrom(), 0);
    EXPECT_EQ(display.tubeGenerator()->clipTo(), 0);
    EXPECT_EQ(display.tubeGenerator()->radius, look.tubeRadius);
    EXPECT_EQ(display.meshRenderer->material, look.drawingMaterial);
    EXPECT_EQ(display.failMaterial, look.failMaterial);
    EXPECT_EQ(display.filledMaterial, look.completedMaterial);
    EXPECT_EQ(display.recoveryTime, look.segmentRecoveryTime);
  }
}

TEST_F(LevelTemplateTest, OneWaySegmentHasOneRecord) {
  engine::GameObject* root = Build(puzzle_test::FixtureText("one_way"));
  ASSERT_NE(root, nullptr);
  const auto& records =
      root->GetComponentInChildren<Tavro::Pathlet::SplineControllerHandler>()->nodeDataArray;
  // Segment 0 has no record for its "to" end and leaves no gap, so segment 1 starts at index 1.
  // Code that finds a record by 2 * segment would be wrong for such a level.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->gameObject().name(), "Node 0 from");
  EXPECT_EQ(records[1]->gameObject().name(), "Node 1 from");
  EXPECT_EQ(records[2]->gameObject().name(), "Node 1 to");
}

TEST_F(LevelTemplateTest, BuildingNeedsARegisteredLookWhenNoneIsGiven) {
  // The fixture's constructor registers nothing, so this call has no look to fall back on. It must
  // come before the registration below, after which the same text builds.
  EXPECT_EQ(scenes::BuildLevelFromText(rt, puzzle_test::FixtureText("triangle"), "t.json", nullptr),
            nullptr);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("no level look is registered"));
  scenes::RegisterLevelTemplates(rt, look);
  engine::GameObject* root =
      scenes::BuildLevelFromText(rt, puzzle_test::FixtureText("triangle"), "t.json", nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponentInChildren<PathDrawing>()->failMaterial, look.failMaterial);
}

// "Levels/N" through the runtime's resources, from a resources folder of the test's own.
class LevelTemplateResources : public LevelTemplateTest {
 protected:
  static engine::RuntimeConfig Config(const std::filesystem::path& folder) {
    engine::RuntimeConfig config;
    config.resourceDirectory = folder;
    return config;
  }
  LevelTemplateResources() : LevelTemplateTest(Config(dir.path())) {
    std::filesystem::create_directories(dir.path() / "Levels");
    std::ofstream(dir.path() / "Levels" / "3.json") << puzzle_test::FixtureText("triangle");
    std::ofstream(dir.path() / "Levels" / "5.json") << R"({"junctions": []})";
    scenes::RegisterLevelTemplates(rt, look);
  }
  static inline test_support::TempDir dir{"pathlet-levels"};
};

TEST_F(LevelTemplateResources, InstantiatesByNumberAndRefusesMissingOrBadFiles) {
  engine::GameObject* root = engine::Resources::Instantiate("Levels/3", nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<PathDrawing>().size(), 3u);
  EXPECT_TRUE(log.lines().empty());

  struct Row {
    const char* path;
    const char* said;
  };
  for (Row row : {Row{"Levels/4", "'Levels/4.json' couldn't be loaded"},
                  Row{"Levels/5", "'Levels/5.json' refused: member 'segments' is missing"}}) {
    log.Clear();
    // Taken with level 3 still standing, so the mark covers its objects and the check below sees
    // only what the refused load adds.
    const size_t objects = rt.ObjectMark();
    EXPECT_EQ(engine::Resources::Instantiate(row.path, nullptr), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(row.said)) << log.lines()[0].text;
    EXPECT_EQ(rt.ObjectMark(), objects);
  }
}

}  // namespace
