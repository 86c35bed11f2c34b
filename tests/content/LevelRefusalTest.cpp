// The content tool refuses exactly the files the game refuses, with the game's own line. The
// cases are where the tool once read more loosely than the game.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "levels/internal/LevelCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelTemplate.h"
#include "scenes/SandboxScene.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace content_test {
namespace {

// One segment between two junctions, with `members` added to the segment.
std::string OneSegment(const std::string& members) {
  // The added text lands directly after "to": 1, so it must be empty or begin with a comma. The
  // solution enters segment 0 at its from end, which the StepAtAnEndWithoutRecord case relies on.
  return R"({"junctions": [[0, 0], [3, 0]], "segments": [{"from": 0, "to": 1)" + members +
         R"(}], "solution": [[0, "from"]]})";
}

// Points(2, "[1, 1]") gives [[1, 1], [1, 1]], and a count of zero gives an empty list.
std::string Points(int count, const char* point) {
  std::string list = "[";
  for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(point);
  return list + "]";
}

struct RefusalCase {
  const char* name;
  std::string text;
  const char* problem;  // a part of the game's line that shows the right fault was found
};
using test_support::PrintTo;  // the cases print by name

// The limits are tried one step past the edge: 65 via points where 64 are allowed, 257 junctions
// where 256 are. TooLarge adds MaxLevelFileBytes spaces to a valid drawing, so nothing but its
// size is wrong. Every text is meant to carry a single fault, since the test expects one log line.
const RefusalCase kRefusals[] = {
    {"EnterNone", OneSegment(R"(, "enter": "none")"), "segment 0 has no enterable end"},
    {"EnterUnknown", OneSegment(R"(, "enter": "sideways")"), "segment 0 enter is not"},
    {"EnterNotText", OneSegment(R"(, "enter": 1)"), "segment 0 enter is not"},
    {"StepAtAnEndWithoutRecord", OneSegment(R"(, "enter": "to")"),
     R"(enters segment 0 from its "from" end, which has no node record)"},
    {"JunctionOfThreeNumbers",
     R"({"junctions": [[0, 0], [3, 0, 0]], "segments": [{"from": 0, "to": 1}],
         "solution": [[0, "from"]]})",
     "junction 1 is not a point [x, y]"},
    {"ViaPointOfThreeNumbers", OneSegment(R"(, "via": [[1, 1, 0]])"),
     "segment 0 via point 0 is not a point [x, y]"},
    {"TooManyViaPoints", OneSegment(R"(, "via": )" + Points(65, "[1, 1]")),
     "segment 0 has 65 via points (at most 64)"},
    {"TooManyJunctions",
     R"({"junctions": )" + Points(257, "[0, 0]") +
         R"(, "segments": [{"from": 0, "to": 1}], "solution": [[0, "from"]]})",
     "257 junctions (at most 256)"},
    {"SameJunctionAtBothEnds",
     R"({"junctions": [[0, 0], [3, 0]], "segments": [{"from": 1, "to": 1}],
         "solution": [[0, "from"]]})",
     "segment 0 has the same junction 1 at both ends"},
    {"CoordinateBeyondFloat",
     R"({"junctions": [[0, 0], [3, 1e39]], "segments": [{"from": 0, "to": 1}],
         "solution": [[0, "from"]]})",
     "junction 1 y 1e+39 is outside [-1000, 1000]"},
    {"TitleNotText", R"({"title": 5, "junctions": [], "segments": [], "solution": []})",
     "title is not text"},
    {"ThresholdNotANumber",
     R"({"closeDistanceThreshold": "near", "junctions": [], "segments": [], "solution": []})",
     "closeDistanceThreshold is not a number"},
    {"NoSolution", R"({"junctions": [], "segments": []})", "member 'solution' is missing"},
    {"TooLarge", OneSegment("") + std::string(scenes::MaxLevelFileBytes, ' '),
     "more than 1048576 bytes"},
};

class LevelRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LevelRefusal, TheToolReportsTheGamesLine) {
  const RefusalCase& c = GetParam();
  const test_support::TempDir dir("pathlet-refusal");
  const auto file = dir.path() / (std::string(c.name) + ".json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before CheckFile opens it. Binary mode keeps line ends as they are, so both readers get
  // the same bytes.
  std::ofstream(file, std::ios::binary) << c.text;
  // The game's reader is given the name the tool will use, so the two messages can be compared
  // whole.
  const std::string name = content::LevelCheck::DisplayName(file);

  // The capture has to exist before the level is built, or the refusal line would be missed.
  engine::LogCapture log;
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt({}, clock, input);
  // The game's reader goes first and its message becomes the expected value for the tool. A null
  // result means the text was refused.
  ASSERT_EQ(scenes::BuildLevelFromText(rt, c.text, name, nullptr, scenes::SandboxScene::DarkLook()),
            nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& said = log.lines()[0].text;
  EXPECT_NE(said.find(c.problem), std::string::npos) << said;

  const content::LevelReport report = content::LevelCheck::CheckFile(file);
  ASSERT_EQ(report.problems.size(), 1u);
  // Equality, not a search: for EnterNotText the line must be the display name, then ": loads: ",
  // then the game's message with nothing added or reworded.
  EXPECT_EQ(report.problems[0].Line(), name + ": loads: " + said);
  // A refused file yields no drawing, so later checks have nothing to work on.
  EXPECT_FALSE(report.drawing);
}

INSTANTIATE_TEST_SUITE_P(WhereTheReadersDiffered, LevelRefusal, ::testing::ValuesIn(kRefusals),
                         test_support::ByName());

}  // namespace
}  // namespace content_test
