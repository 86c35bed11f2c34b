// The content tool on small drawings, each breaking one design rule.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentFixtures.h"
#include "levels/internal/Difficulty.h"
#include "levels/internal/HardList.h"
#include "levels/internal/LevelCheck.h"
#include "levels/internal/LevelRules.h"
#include "levels/internal/LevelsOptions.h"
#include "levels/internal/LevelsTool.h"
#include "scenes/LevelFile.h"
#include "support/CaseName.h"
#include "support/CommandLine.h"

namespace content_test {
namespace {

using content::LevelCheck;
using content::LevelReport;
using content::Problem;

// Order and repeats are kept, so a comparison with an expected list also notices a rule reported
// twice.
std::vector<std::string> Rules(const std::vector<Problem>& problems) {
  std::vector<std::string> rules;
  for (const Problem& p : problems) rules.push_back(p.rule);
  return rules;
}

std::string Lines(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += p.Line() + "\n";
  return out;
}

// A folder of its own under the test's temporary directory, emptied first.
std::filesystem::path ScratchFolder(const std::string& name) {
  // The name must differ between tests, because asking for the same name again empties the folder.
  // remove_all accepts an absent folder, so a first run and a rerun start alike.
  const auto dir = std::filesystem::path(::testing::TempDir()) / ("pathlet-content-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The stream closes at the end of the statement, so the file is complete when the caller goes on
// to read it.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(LevelContentTool, AGoodDrawingPassesEveryRule) {
  for (const char* name : {"house", "house_moved"}) {
    const LevelReport report = LevelCheck::CheckFile(Fixture(name));
    EXPECT_TRUE(report.problems.empty()) << Lines(report.problems);
    ASSERT_TRUE(report.figures) << name;
    EXPECT_EQ(report.figures->segments, 7);
    // Two is the most odd junctions that one unbroken stroke can leave: the one where it starts
    // and the one where it ends. Every other junction is left as often as it is entered.
    EXPECT_EQ(report.figures->oddJunctions, 2);
  }
}

// The same fixture may appear in several cases when it breaks more than one rule or one rule in
// several ways.
struct BrokenCase {
  const char* fixture;
  const char* rule;
  const char* detail;  // a part of the problem's text that shows the right fault was found
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.fixture;
}

class LevelContentToolBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelContentToolBroken, TheBrokenRuleIsReportedForTheFile) {
  const BrokenCase& c = GetParam();
  const LevelReport report = LevelCheck::CheckFile(Fixture(c.fixture));
  const auto found =
      std::find_if(report.problems.begin(), report.problems.end(), [&](const Problem& p) {
        // Rule and detail must match in the same problem. Other problems may stand beside it:
        // broken_trail gives several under "solution trail" and another under "traced win".
        return p.rule == c.rule && p.detail.find(c.detail) != std::string::npos;
      });
  // Fatal, since found is dereferenced on the next line.
  ASSERT_NE(found, report.problems.end()) << Lines(report.problems);
  // The name is the last folder and the file name, so the reported line does not change with the
  // place of the checkout.
  EXPECT_EQ(found->file, "content/" + std::string(c.fixture) + ".json");
}

INSTANTIATE_TEST_SUITE_P(
    EachRule, LevelContentToolBroken,
    ::testing::Values(
        BrokenCase{"not_json", "loads", "not_json"}, BrokenCase{"same_ends", "loads", "same"},
        BrokenCase{"two_pieces", "one graph", "2 separate pieces"},
        BrokenCase{"cross", "odd junctions", "4 junctions of odd degree (1, 2, 3, 4)"},
        BrokenCase{"broken_trail", "solution trail", "segments never traced: 5, 6"},
        BrokenCase{"broken_trail", "solution trail", "a second time"},
        BrokenCase{"broken_trail", "solution trail",
                   "step 3 (segment 3 from its to end) starts at junction 0 but the stroke is at "
                   "junction 4"},
        BrokenCase{"broken_trail", "traced win", "not once"},
        BrokenCase{"close_junctions", "junction spacing", "junctions 2 and 3 are 1.20 apart"},
        BrokenCase{"grazing_segment", "segment clearance", "segment 0 passes 0.40 from junction 2"},
        BrokenCase{"double_edge", "chord angle", "segments 0 and 1 are 0.0 degrees"},
        BrokenCase{"bulge", "safe area",
                   "segment 0 reaches (4.60, 0.00), outside x in [-4.5, 4.5], y in [-5.0, 5.5]"},
        // 64 via points from corner to corner of the coordinate range: sampled within bounds.
        BrokenCase{"far_zigzag", "safe area", "segment 0 reaches (-1113.81, 581.67)"}),
    [](const auto& param) {
      // googletest requires unique names within a suite, and broken_trail occurs four times, so
      // the index is appended: broken_trail_4 to broken_trail_7.
      return std::string(param.param.fixture) + "_" + std::to_string(param.index);
    });

TEST(LevelContentTool, ABrokenRuleDoesNotDragInOthers) {
  // Each fixture breaks what its name says; the checks must not cry wolf on the rest.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"close_junctions", {"junction spacing"}},
      {"grazing_segment", {"segment clearance"}},
      {"bulge", {"safe area"}},
  };
  for (const auto& [name, rules] : expected) {
    const LevelReport report = LevelCheck::CheckFile(Fixture(name));
    // The whole list is compared here, where LevelContentToolBroken only searches it, so a single
    // extra or repeated problem fails.
    EXPECT_EQ(Rules(report.problems), rules) << Lines(report.problems);
  }
}

TEST(LevelContentTool, AFileNameCannotAddCommandsToThePlaythrough) {
  const auto dir = ScratchFolder("line-break");
  const auto file = dir / "1.json\nlevel-file elsewhere.json";
  // The content is the good house drawing, so the one expected problem can only come from the
  // name. Its line break would put "level-file elsewhere.json" on a line of its own, where it
  // could be taken for a command.
  std::filesystem::copy_file(Fixture("house"), file);
  const LevelReport report = LevelCheck::CheckFile(file);
  EXPECT_EQ(Rules(report.problems), (std::vector<std::string>{"loads"})) << Lines(report.problems);
}

TEST(LevelContentTool, FolderHoldsExactlyTheNumberedFiles) {
  const auto dir = ScratchFolder("fileset");
  for (const char* name : {"1.json", "2.json", "04.json", "notes.txt"}) Write(dir / name, "{}");
  // With three drawings expected, 1.json and 2.json are right, 3.json is absent, 04.json has a
  // leading zero and notes.txt has no number: three problems. The "{}" contents are no drawings,
  // but this check does not report them.
  const std::vector<Problem> problems = LevelCheck::CheckFileSet(dir, 3);
  const std::string text = Lines(problems);
  EXPECT_NE(text.find("missing 3.json"), std::string::npos) << text;
  EXPECT_NE(text.find("04.json: file set"), std::string::npos) << text;
  EXPECT_NE(text.find("notes.txt: file set"), std::string::npos) << text;
  EXPECT_EQ(problems.size(), 3u) << text;
}

TEST(LevelContentTool, AMovedCopyOfADrawingIsTheSameDrawing) {
  const std::vector<LevelReport> reports = {LevelCheck::CheckFile(Fixture("house")),
                                            LevelCheck::CheckFile(Fixture("house_moved")),
                                            LevelCheck::CheckFile(Fixture("bulge"))};
  const std::vector<Problem> problems = LevelCheck::CheckDistinct(reports);
  // One pair gives two problems, one for the shape and one for the title. The bulge matches
  // neither of the others, so it adds none.
  EXPECT_EQ(Rules(problems), (std::vector<std::string>{"distinct drawings", "distinct titles"}))
      << Lines(problems);
  // The problem is charged to the later drawing of the pair; the first keeps its place.
  for (const Problem& p : problems) EXPECT_EQ(p.file, "content/house_moved.json");
}

// A drawing read by the game's reader; a refused text fails the test and measures as empty.
content::LevelDrawing Read(const std::string& text) {
  std::string error;
  std::optional<scenes::LevelFile> level = scenes::ReadLevelFile(text, "inline.json", error);
  // EXPECT lets the function go on after a refusal, so the return below has to handle an empty
  // optional instead of dereferencing it.
  EXPECT_TRUE(level) << error;
  return content::LevelDrawing(level ? std::move(*level) : scenes::LevelFile{});
}

TEST(LevelContentDifficulty, RandomStrokesAndSize) {
  // A chain of two: a stroke started at the middle is stuck after one segment.
  const auto c = content::Difficulty::Measure(
      Read(R"({"junctions": [[-3, 0], [0, 0], [3, 0]], "segments": [{"from": 0, "to": 1},
          {"from": 1, "to": 2}], "solution": [[0, "from"], [1, "from"]]})"));
  // A stroke may begin at any of three junctions. Both ends lead through the whole chain and only
  // the middle gets stuck, hence one third; the tolerance covers the scatter of random strokes.
  EXPECT_NEAR(c.trapShare, 1.0 / 3, 0.04);
  // With a trap share of one third this is 2 * (1 + 4/3), about 4.67. The formula takes the
  // measured share, not the ideal one, so the sampling error does not enter the comparison.
  EXPECT_DOUBLE_EQ(c.value, 2 * (1 + 4 * c.trapShare));
  EXPECT_EQ(c.oddJunctions, 2);

  // One way only: the far end has no record to start from, and the middle is a trap.
  const auto oneWay = Read(R"({"junctions": [[-3, 0], [0, 0], [3, 0]], "segments": [{"from": 0,
      "to": 1, "enter": "from"}, {"from": 1, "to": 2, "enter": "from"}],
      "solution": [[0, "from"], [1, "from"]]})");
  // Two starting junctions remain. From the first the stroke finishes; from the middle it can only
  // go forward and leaves segment 0 untraced, so half of the strokes are trapped.
  EXPECT_NEAR(content::Difficulty::Measure(oneWay).trapShare, 0.5, 0.04);

  const std::string house = [] {
    std::ifstream in(Fixture("house"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  const auto h = content::Difficulty::Measure(Read(house));
  // The house has more segments and more ways to go wrong than the chain, so both the share and
  // the value must be larger. No exact figures are fixed for it.
  EXPECT_GT(h.trapShare, c.trapShare);
  EXPECT_GT(h.value, c.value);
  // Seeded: the same drawing always measures the same.
  EXPECT_EQ(content::Difficulty::Measure(Read(house)).value, h.value);
}

TEST(LevelContentDifficulty, RankCorrelation) {
  using content::Difficulty;
  // 90 lies far beyond 25, but only ranks are compared, so the result is exactly 1.
  EXPECT_DOUBLE_EQ(Difficulty::RankCorrelation({1, 2, 3, 4}, {10, 20, 25, 90}), 1);
  EXPECT_DOUBLE_EQ(Difficulty::RankCorrelation({1, 2, 3, 4}, {4, 3, 2, 1}), -1);
  // Ties take their mean rank: ranks 1, 2.5, 2.5, 4 against 1..4.
  EXPECT_NEAR(Difficulty::RankCorrelation({1, 2, 3, 4}, {1, 5, 5, 9}), 0.9486833, 1e-6);
  // When all values tie, or there is just one pair, the ranks have no spread and the quotient
  // would be zero over zero. The expected answer is 0, not NaN.
  EXPECT_EQ(Difficulty::RankCorrelation({1, 2, 3}, {7, 7, 7}), 0);
  EXPECT_EQ(Difficulty::RankCorrelation({1}, {1}), 0);
}

struct HardCase {
  const char* name;
  // A view with a length, because the nul case holds a zero byte at which a plain C string would
  // end. There the closing brace is byte 30, the NUL byte 31, and "junk" brings the length to 35.
  std::string_view json;
  size_t problems;
  const char* expected;  // a part of the first problem's line
};
using test_support::PrintTo;  // the cases print by name

class LevelContentHardList : public ::testing::TestWithParam<HardCase> {};

TEST_P(LevelContentHardList, Rules) {
  const HardCase& c = GetParam();
  const auto dir = ScratchFolder(std::string("hard-") + c.name);
  Write(dir / "HardLevels.json", std::string(c.json));
  // Peaks at drawings 1, 10, 20 .. 80 and 85; the rest rise slowly with the number.
  std::vector<LevelReport> reports;
  // Only number and figures are filled in, which is all these cases need; no drawing is loaded or
  // played.
  for (int n = 1; n <= 85; ++n) {
    LevelReport r;
    r.number = n;
    r.figures.emplace();
    // Drawing 20 gets 1000 while 19 and 21 get their own numbers, so it is harder than both
    // neighbours. List entries count from zero, so index 19 means drawing 20.
    r.figures->value = (n == 1 || n == 85 || n % 10 == 0) ? 1000 : n;
    reports.push_back(r);
  }
  const std::vector<Problem> problems =
      LevelCheck::CheckHardLevels(dir / "HardLevels.json", reports, 85);
  // Fatal, because problems[0] is read below and must exist. The exact count also shows that one
  // fault does not set off further reports.
  ASSERT_EQ(problems.size(), c.problems) << Lines(problems);
  if (c.problems > 0) {
    EXPECT_NE(problems[0].Line().find(c.expected), std::string::npos) << problems[0].Line();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelContentHardList,
    ::testing::Values(
        // The first and the last drawing have one neighbour each.
        HardCase{"good", R"({"hardLevelsSequenceData": [0, 9, 19, 29, 39, 49, 59, 69, 84]})", 0,
                 ""},
        HardCase{"tooFew", R"({"hardLevelsSequenceData": [9, 19, 29]})", 1,
                 "HardLevels.json: hard list: 3 entries"},
        // Refused by the game's reader, so the tool says so rather than count no entries.
        HardCase{"empty", R"({"hardLevelsSequenceData": []})", 1,
                 "HardLevels.json: hard list: the list is empty"},
        HardCase{"plainArray", "[9, 19, 29, 39, 49, 59, 69]", 1, "expected an object"},
        HardCase{"notJson", R"({"hardLevelsSequenceData": [9, 19,)", 1, "not valid JSON"},
        HardCase{"notInteger", R"({"hardLevelsSequenceData": [9, 19.5]})", 1,
                 "entry 2 is not a drawing index (a number with a fraction, an exponent or more "
                 "digits than 64 bits hold)"},
        HardCase{"beyondInt", R"({"hardLevelsSequenceData": [9, 5000000000]})", 1,
                 "entry 2 is not a drawing index (a whole number out of range)"},
        HardCase{"beyondDouble", R"({"hardLevelsSequenceData": [9, 1e400]})", 1,
                 "a number too large for a double (at byte"},
        HardCase{"nested", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", 1,
                 "nested deeper than 32 levels"},
        HardCase{"nul", std::string_view("{\"hardLevelsSequenceData\": []}\0junk", 35), 1,
                 "a NUL byte (at byte 31)"},
        HardCase{"descending", R"({"hardLevelsSequenceData": [9, 19, 29, 49, 39, 59, 69]})", 1,
                 "index 39 comes after 49; the list must ascend"},
        HardCase{"twice", R"({"hardLevelsSequenceData": [9, 19, 29, 39, 39, 59, 69]})", 1,
                 "index 39 appears twice"},
        HardCase{"outOfRange", R"({"hardLevelsSequenceData": [9, 19, 29, 39, 49, 59, 85]})", 1,
                 "index 85 is outside 0..84"},
        // The top of int's range: no drawing number is made of it (found by fuzzing).
        HardCase{"largestInt", R"({"hardLevelsSequenceData": [9, 19, 29, 39, 49, 59, 2147483647]})",
                 1, "index 2147483647 is outside 0..84"},
        HardCase{"notAPeak", R"({"hardLevelsSequenceData": [9, 19, 29, 39, 49, 59, 70]})", 2,
                 "HardLevels.json: hard level: drawing 71 (index 70, difficulty 71.0) is not "
                 "harder than its neighbour 70 (1000.0)"}),
    [](const auto& param) { return std::string(param.param.name); });

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  // The status is 0 for success, 1 when a check found problems in the drawings, and 2 when the
  // arguments or a named input cannot be used.
  int status;
  const char* output;  // a part of standard output, or of the one error line for status 2
};
class LevelContentCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(LevelContentCommand, ExitStatusAndLines) {
  const CommandCase& c = GetParam();
  std::vector<std::string> args;
  // A leading @ marks a fixture: "@house" becomes the full path of house.json. Other arguments
  // pass through unchanged, so the table can be written without knowing where the sources lie.
  for (const std::string& a : c.args)
    args.push_back(a.rfind("@", 0) == 0 ? Fixture(a.substr(1)).string() : a);
  std::ostringstream out, err;
  EXPECT_EQ(content::RunLevelsTool(args, out, err), c.status) << out.str() << err.str();
  // Status 2 must leave standard output empty and explain itself in one error line. For the other
  // statuses the expected text is searched in the output; the empty text of checkOneGood is found
  // in any output, so that case tests the status alone.
  if (c.status == 2) {
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(test_support::IsOneErrorLine(err.str(), "pathlet-levels", c.output));
  } else {
    EXPECT_NE(out.str().find(c.output), std::string::npos) << out.str();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelContentCommand,
    ::testing::Values(
        CommandCase{"help", {"--help"}, 0, "Usage: pathlet-levels"},
        CommandCase{"helpAfterACommand", {"sheet", "-h"}, 0, "Usage: pathlet-levels"},
        CommandCase{"noCommand", {}, 2, "no command given"},
        CommandCase{"onlyAnOption", {"--hard", "h.json"}, 2, "no command given"},
        CommandCase{"unknownCommand", {"verify", "--fast"}, 2, "unknown command 'verify'"},
        CommandCase{"missingValue", {"check", "--hard"}, 2, "--hard needs a value"},
        CommandCase{"emptyHardList", {"check", "--hard", ""}, 2, "--hard: an empty path"},
        CommandCase{"unknownOption", {"check", "--fast"}, 2, "--fast"},
        CommandCase{"markdownOutsideDifficulty", {"check", "--markdown"}, 2, "--markdown"},
        CommandCase{"noSuchInput", {"check", "/no/such/level.json"}, 2, "no such file or folder"},
        CommandCase{"noSuchInputQuoted",
                    {"check", "/no/such/\x1b[2J.json"},
                    2,
                    "no such file or folder '/no/such/\\x1B[2J.json'"},
        CommandCase{"sheetWithoutTarget", {"sheet"}, 2, "OUT.svg is required"},
        CommandCase{"sheetWithTwoFolders", {"sheet", "a.svg", "b", "c"}, 2, "c"},
        CommandCase{"sheetOfNoFolder", {"sheet", "a.svg", "/no/such"}, 2, "no such folder"},
        CommandCase{"checkOneGood", {"check", "@house"}, 0, ""},
        CommandCase{"checkOneBroken",
                    {"check", "@house", "@close_junctions"},
                    1,
                    "content/close_junctions.json: junction spacing: junctions 2 and 3"},
        CommandCase{"difficultyInMarkdown",
                    {"difficulty", "--markdown", "@house"},
                    0,
                    "| content/house.json | 7 | 2 |"}),
    test_support::ByName());

// A file name is outside text: the check quotes it by the front ends' excerpt rule, so a name's
// escape bytes never reach the terminal and its length never the line.
struct NameCase {
  const char* name;
  std::string file;
  std::string shown;
};
class LevelContentQuotesNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LevelContentQuotesNames, InTheCheckLines) {
  // A folder a case: ctest runs the cases side by side, and ScratchFolder empties it first.
  const std::string folderName = std::string("quoted-") + GetParam().name;
  const std::filesystem::path folder = ScratchFolder(folderName);
  Write(folder / GetParam().file, "not a drawing");
  std::ostringstream out, err;
  EXPECT_EQ(content::RunLevelsTool({"check", (folder / GetParam().file).string()}, out, err), 1);
  const std::string lines = out.str(),
                    shown = "pathlet-content-" + folderName + "/" + GetParam().shown;
  EXPECT_EQ(lines.rfind(shown + ": loads: Level '" + shown + "' refused: ", 0), 0u) << lines;
  EXPECT_EQ(lines.find('\x1b'), std::string::npos);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelContentQuotesNames,
    ::testing::Values(NameCase{"controlCharacter", "a\x1b[31m.json", "a\\x1B[31m.json"},
                      NameCase{"overLong", std::string(200, 'x') + ".json",
                               std::string(80, 'x') + "…"},
                      NameCase{"notUtf8", "\xff\xc3(.json", "\\xFF\\xC3(.json"}),
    test_support::ByName());

using content::LevelsOptions;

struct OptionsCase {
  const char* name;
  std::vector<std::string> args;
  // Members that a case does not name keep their defaults, so each case also states that nothing
  // else was set.
  LevelsOptions expected;
};
class LevelContentOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(LevelContentOptions, ReadEveryValue) {
  std::string error;
  const std::optional<LevelsOptions> o = LevelsOptions::Parse(GetParam().args, error);
  // Fatal, because o is dereferenced below; a refusal prints the parser's own message.
  ASSERT_TRUE(o) << error;
  const LevelsOptions& e = GetParam().expected;
  // Each member is compared by itself, so a failure shows which option was misread. A member added
  // to LevelsOptions is not covered until it gets a line here.
  EXPECT_EQ(o->command, e.command);
  EXPECT_EQ(o->inputs, e.inputs);
  EXPECT_EQ(o->sheet, e.sheet);
  EXPECT_EQ(o->hard, e.hard);
  EXPECT_EQ(o->markdown, e.markdown);
  EXPECT_EQ(o->help, e.help);
}

// In difficultyWithEverything --hard is given twice, once with a space and once with an equals
// sign; the later value, b, wins. In hardBeforeTheCommand the first "check" is the command and the
// second is kept as an input.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelContentOptions,
    ::testing::Values(
        OptionsCase{"checkTheDefaultFolder", {"check"}, {.command = "check"}},
        // --hard goes before or after the command; a command's name later is an input.
        OptionsCase{"hardBeforeTheCommand",
                    {"--hard", "h.json", "check", "a.json", "check"},
                    {.command = "check", .inputs = {"a.json", "check"}, .hard = "h.json"}},
        OptionsCase{"difficultyWithEverything",
                    {"difficulty", "Levels", "--markdown", "--hard", "a", "--hard=b"},
                    {.command = "difficulty", .inputs = {"Levels"}, .hard = "b", .markdown = true}},
        OptionsCase{"sheetOfTheDefaultFolder",
                    {"sheet", "out.svg"},
                    {.command = "sheet", .sheet = "out.svg"}},
        OptionsCase{
            "sheetOfAFolder",
            {"sheet", "out.svg", "Levels", "--hard", "h.json"},
            {.command = "sheet", .inputs = {"Levels"}, .sheet = "out.svg", .hard = "h.json"}},
        OptionsCase{"help", {"--help"}, {.help = true}}),
    test_support::ByName());

TEST(LevelContentTool, HelpListsEveryCommandAndOption) {
  std::ostringstream out, err;
  EXPECT_EQ(content::RunLevelsTool({"--help"}, out, err), 0);
  EXPECT_EQ(err.str(), "");
  // These texts are written out by hand, so renaming an option or changing a default has to be
  // repeated here.
  EXPECT_TRUE(test_support::ListsAll(
      out.str(),
      {"-h,--help", "--hard FILE", "../HardLevels.json", "check", "difficulty", "--markdown",
       "sheet", "OUT.svg", "(required)", "DIR", "FILE|DIR ...", "default resources/Levels"}));
}

TEST(LevelContentTool, SheetDrawsEveryDrawingWithItsNumberAndHardMark) {
  const auto dir = ScratchFolder("sheet");
  std::filesystem::create_directories(dir / "Levels");
  std::filesystem::copy_file(Fixture("house"), dir / "Levels" / "1.json");
  std::filesystem::copy_file(Fixture("bulge"), dir / "Levels" / "2.json");
  // An unfinished object cannot be read as a drawing. It must take up cell 3 with a note and not
  // stop the sheet, so the command still returns 0.
  Write(dir / "Levels" / "3.json", "{");
  // No --hard is passed below, so the list is found by its default place, one level above the
  // Levels folder. Index 1 is drawing 2, the bulge. A list this short would not pass the hard
  // list's check, but the sheet still uses it.
  Write(dir / "HardLevels.json", R"({"hardLevelsSequenceData": [1]})");
  std::ostringstream out, err;
  ASSERT_EQ(content::RunLevelsTool(
                {"sheet", (dir / "sheet.svg").string(), (dir / "Levels").string()}, out, err),
            0)
      << err.str();
  std::ifstream in(dir / "sheet.svg");
  std::ostringstream svg;
  svg << in.rdbuf();
  const std::string text = svg.str();
  // Each search resumes one character after the last match, so matches are counted throughout the
  // text until find reports none.
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // The third file does not load, so it adds no lines to the sum.
  EXPECT_EQ(count("<polyline"), 7u + 3u);  // the house's and the bulge's segments
  EXPECT_EQ(count(">HARD<"), 1u);
  // Three of the 85 numbers have a file, the unreadable one included, which leaves 85 - 3 = 82
  // cells marked as missing.
  EXPECT_EQ(count("does not load"), 1u);
  // Every drawing the game needs has a cell; the absent ones say so.
  EXPECT_EQ(count("missing</text>"), 82u);
  // The angle brackets tie the match to a whole text element, so ">1<" does not also count 10 or
  // 21. Number 85 shows that the cells go on to the last drawing although its file is absent.
  for (const char* number : {">1<", ">2<", ">3<", ">85<"}) EXPECT_EQ(count(number), 1u) << number;
}

}  // namespace
}  // namespace content_test
