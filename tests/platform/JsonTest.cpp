/*
 * Feeds JSON text to FromJson and checks both the record that comes back and the number of error
 * lines logged on the way. A table covers absent input, malformed text, wrong types, required
 * members and numbers that do not fit, and a second test covers real members. The macro calls
 * beside the two structs generate their nlohmann conversions, in which a default-constructed
 * struct supplies the values of absent members.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace platform_test {
namespace {

using namespace std::string_view_literals;

struct Settings {
  int level = 3;
  std::string name = "none";
  std::vector<int> stars;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Settings, level, name, stars)

TEST(JsonUtility, ReadsRecordsByTheReadingRules) {
  struct Case {
    std::string_view text;
    bool requireLevel;
    std::optional<Settings> expected;  // none: no record
    int errors;
  };
  // Empty or blank text yields no record and no error, while text that is present but unusable
  // yields no record and one error. A whole-valued real such as 4.0 is accepted as 4, but 1.5 is
  // refused.
  const Case cases[] = {
      {R"({"level": 5})", false, Settings{5, "none", {}}, 0},
      {R"({"name": "x", "extra": {"deep": [1]}, "stars": [1, 2]})", false, Settings{3, "x", {1, 2}},
       0},
      {"", false, std::nullopt, 0},
      {" \n\t", false, std::nullopt, 0},
      {R"({"level": )", false, std::nullopt, 1},
      {"[1, 2]", false, std::nullopt, 1},
      {R"({"level": "five"})", false, std::nullopt, 1},
      {R"({"name": "x"})", true, std::nullopt, 1},
      {R"({"level": 1})", true, Settings{1, "none", {}}, 0},
      // Numbers that the member cannot hold are refused, not converted.
      {R"({"level": 1.5})", false, std::nullopt, 1},
      {R"({"stars": [1, 5000000000]})", false, std::nullopt, 1},
      {R"({"stars": [true]})", false, std::nullopt, 1},
      {R"({"level": 4.0, "stars": [-3]})", false, Settings{4, "none", {-3}}, 0},
      // Reals beyond any integer, where the library's own cast would overflow.
      {R"({"level": 1e300})", false, std::nullopt, 1},
      {R"({"stars": [2, -4e18, 1e19]})", false, std::nullopt, 1},
      {R"({"stars": [2.0, 3e9]})", false, std::nullopt, 1},
      {R"({"level": 1e400})", false, std::nullopt, 1},
      // The bounds of every outside document.
      {"{\"level\": 2}\0{"sv, false, std::nullopt, 1},
      {R"({"name": "x", "extra": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
       false, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture capture;
    std::optional<Settings> got = c.requireLevel
                                      ? engine::JsonUtility::FromJson<Settings>(c.text, {"level"})
                                      : engine::JsonUtility::FromJson<Settings>(c.text);
    EXPECT_EQ(capture.CountErrors(), c.errors);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    // Both sides agree past the assertion above, so one check of got is enough before both are
    // dereferenced.
    if (!got) continue;
    EXPECT_EQ(got->level, c.expected->level);
    EXPECT_EQ(got->name, c.expected->name);
    EXPECT_EQ(got->stars, c.expected->stars);
  }
}

struct Tuning {
  float speed = 1;
  double ratio = 0.5;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tuning, speed, ratio)

TEST(JsonUtility, RealMembersKeepTheirPrecision) {
  engine::LogCapture capture;
  auto got = engine::JsonUtility::FromJson<Tuning>(R"({"speed": 0.1, "ratio": 0.75})");
  ASSERT_TRUE(got);
  // 0.1 has no exact binary form, so the float is compared with a tolerance of a few units in the
  // last place.
  EXPECT_FLOAT_EQ(got->speed, 0.1f);
  EXPECT_DOUBLE_EQ(got->ratio, 0.75);
  EXPECT_EQ(capture.CountErrors(), 0);
}

}  // namespace
}  // namespace platform_test
