// The authored hard-level list: what the reader takes and refuses, and the one line a bad or
// missing file gives in the start scene's load.
#include "scenes/HardLevelList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/AppConfig.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using List = std::vector<std::int32_t>;

struct ListText {
  const char* name;
  std::string_view text;
  std::optional<List> list;  // none: refused
  const char* problem;       // a part of the refusal's words
};
using test_support::PrintTo;  // the cases print by name

class HardLevelListText : public testing::TestWithParam<ListText> {};

TEST_P(HardLevelListText, IsReadOrRefusedWithItsProblem) {
  const ListText& c = GetParam();
  std::string problem;
  const std::optional<List> list = scenes::ParseHardLevelList(c.text, problem);
  EXPECT_EQ(list, c.list);
  if (!c.list) {
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HardLevelListText,
    testing::Values(
        ListText{"shipped", R"({"hardLevelsSequenceData": [9, 19, 24, 29, 39, 49, 59, 69, 79]})",
                 List{9, 19, 24, 29, 39, 49, 59, 69, 79}, ""},
        // Other members are notes for people; order is the content tool's concern, not the
        // reader's.
        ListText{"otherMembers", R"({"note": "x", "hardLevelsSequenceData": [4, 2]})", List{4, 2},
                 ""},
        // Indices are written as whole numbers: 9.0 is refused like 9.5.
        ListText{"wholeAsReal", R"({"hardLevelsSequenceData": [9.0]})", std::nullopt,
                 "entry 1 is not a drawing index"},
        ListText{"empty", R"({"hardLevelsSequenceData": []})", std::nullopt, "the list is empty"},
        ListText{"emptyText", "", std::nullopt, "not valid JSON"},
        ListText{"plainArray", "[9, 19]", std::nullopt, "expected an object"},
        ListText{"noList", R"({"hardLevels": [9]})", std::nullopt, "expected an object"},
        ListText{"listAsText", R"({"hardLevelsSequenceData": "9,19"})", std::nullopt,
                 "expected an object"},
        ListText{"cutOff", R"({"hardLevelsSequenceData": [9, 19)", std::nullopt, "not valid JSON"},
        ListText{"fraction", R"({"hardLevelsSequenceData": [9, 19.5]})", std::nullopt,
                 "entry 2 is not a drawing index"},
        ListText{"text", R"({"hardLevelsSequenceData": [9, "19"]})", std::nullopt,
                 "entry 2 is not a drawing index (a string)"},
        ListText{"beyondInt", R"({"hardLevelsSequenceData": [3000000000]})", std::nullopt,
                 "entry 1 is not a drawing index (a whole number out of range)"},
        ListText{"nul", std::string_view("{\"hardLevelsSequenceData\": [9]}\0junk", 36),
                 std::nullopt, "a NUL byte"}),
    test_support::ByName());

// A runtime whose resources folder holds this HardLevels.json, or none at all.
List LoadWith(const std::optional<std::string>& file, engine::LogCapture& log) {
  test_support::TempDir dir("pathlet-hard-list");
  if (file) std::ofstream(dir.path() / "HardLevels.json") << *file;
  engine::RuntimeConfig config;
  config.resourceDirectory = dir.path();
  platform_test::TestRuntime t(60, config);
  log.Clear();
  return scenes::LoadHardLevelList(t.rt);
}

TEST(HardLevelList, TheGamesFileGivesItsList) {
  engine::RuntimeConfig config;
  config.resourceDirectory = scenes::AppResourceDirectory();
  platform_test::TestRuntime t(60, config);
  engine::LogCapture log;
  EXPECT_EQ(scenes::LoadHardLevelList(t.rt), (List{9, 19, 24, 29, 39, 49, 59, 69, 79}));
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST(HardLevelList, AMissingOrRefusedFileIsOneLineAndNoList) {
  struct Case {
    std::optional<std::string> file;
    const char* line;
  };
  for (const Case& c :
       {Case{std::nullopt,
             "Hard levels 'HardLevels.json' refused: no such file in the resources folder"},
        Case{R"({"hardLevelsSequenceData": []})",
             "Hard levels 'HardLevels.json' refused: the list is empty"},
        Case{"[9]", "Hard levels 'HardLevels.json' refused: expected an object"}}) {
    SCOPED_TRACE(c.line);
    engine::LogCapture log;
    EXPECT_TRUE(LoadWith(c.file, log).empty());
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains(c.line));
  }
}

}  // namespace
