#include "platform/net/RemoteConfigValues.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "support/CaseName.h"

namespace {

using engine::RemoteConfigValues;
using Json = nlohmann::json;

// How one value reads under each of the four typed reads.
struct ReadCase {
  // JSON source, so a JSON string brings its own quotes: 45 is a number and "45" with quotes is a
  // string.
  const char* json;
  // Here and in the next three fields, nullopt means that the read must give nothing, which is not
  // the same as giving 0, false or an empty text.
  std::optional<std::int64_t> integer;
  std::optional<bool> boolean;
  std::optional<double> real;
  std::optional<std::string> text;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.json;
}

class TypedReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TypedReads, ConvertOnlyWhatTheyCanHoldExactly) {
  const ReadCase& c = GetParam();
  const Json value = Json::parse(c.json);
  EXPECT_EQ(engine::RemoteConfigInt(value), c.integer);
  EXPECT_EQ(engine::RemoteConfigBool(value), c.boolean);
  EXPECT_EQ(engine::RemoteConfigReal(value), c.real);
  EXPECT_EQ(engine::RemoteConfigText(value), c.text);
}

constexpr auto kNone = std::nullopt;
// The two ends of the integer range. In the table 9223372036854775807 still reads as an integer,
// and one more leaves just the real and the text.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Booleans come from 0, 1, true and false alone, as values or as strings in lower case, so 2 and
// "True" give none. A number written with a fraction or exponent is no integer even when it is
// whole, as 1.0 shows. A string must be a plain decimal number from end to end: a space, a plus
// sign, a suffix, hex, nan or inf leaves just the text. "1e400" is too large for a double, so it
// has no real either. The text of a number is printed anew, which turns 1e300 into 1e+300.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedReads,
    ::testing::Values(
        ReadCase{"45", 45, kNone, 45.0, "45"}, ReadCase{R"("45")", 45, kNone, 45.0, "45"},
        ReadCase{"-7", -7, kNone, -7.0, "-7"}, ReadCase{"1", 1, true, 1.0, "1"},
        ReadCase{"0", 0, false, 0.0, "0"}, ReadCase{R"("1")", 1, true, 1.0, "1"},
        ReadCase{R"("0")", 0, false, 0.0, "0"}, ReadCase{"2", 2, kNone, 2.0, "2"},
        ReadCase{"true", kNone, true, kNone, "true"},
        ReadCase{"false", kNone, false, kNone, "false"},
        ReadCase{R"("true")", kNone, true, kNone, "true"},
        ReadCase{R"("false")", kNone, false, kNone, "false"},
        ReadCase{R"("True")", kNone, kNone, kNone, "True"},
        ReadCase{"4.5", kNone, kNone, 4.5, "4.5"},
        ReadCase{R"("0.75")", kNone, kNone, 0.75, "0.75"},
        ReadCase{"1.0", kNone, kNone, 1.0, "1.0"}, ReadCase{"1e300", kNone, kNone, 1e300, "1e+300"},
        ReadCase{R"("1e400")", kNone, kNone, kNone, "1e400"},
        ReadCase{R"("99999999999999999999")", kNone, kNone, 1e20, "99999999999999999999"},
        ReadCase{"9223372036854775807", kMax, kNone, 9223372036854775807.0, "9223372036854775807"},
        ReadCase{"9223372036854775808", kNone, kNone, 9223372036854775808.0, "9223372036854775808"},
        ReadCase{"-9223372036854775808", kMin, kNone, -9223372036854775808.0,
                 "-9223372036854775808"},
        ReadCase{R"("-9223372036854775809")", kNone, kNone, -9223372036854775809.0,
                 "-9223372036854775809"},
        ReadCase{R"(" 45")", kNone, kNone, kNone, " 45"},
        ReadCase{R"("45s")", kNone, kNone, kNone, "45s"},
        ReadCase{R"("+5")", kNone, kNone, kNone, "+5"},
        ReadCase{R"("0x10")", kNone, kNone, kNone, "0x10"},
        ReadCase{R"("nan")", kNone, kNone, kNone, "nan"},
        ReadCase{R"("inf")", kNone, kNone, kNone, "inf"},
        ReadCase{R"("")", kNone, kNone, kNone, ""}, ReadCase{"null", kNone, kNone, kNone, kNone}),
    [](const auto& row) { return test_support::CaseName(row.param.json, row.index); });

TEST(RemoteConfigValues, ReadsFallBackToTheRegisteredDefaultThenToZero) {
  RemoteConfigValues values;
  values.SetDefaults({{"adTimer", 30}, {"failFilledRange", 0.5}, {"isToShowHardLevel", false}});
  // The string "1e300" is a real but not an integer, so the same key falls back to 30 in GetInt
  // and still gives the sent text in GetText.
  values.Activate({{"adTimer", "1e300"}, {"isToShowHardLevel", "true"}, {"unknown", 3}});
  EXPECT_EQ(values.GetInt("adTimer"), 30);  // sent, but no integer: the default
  EXPECT_TRUE(values.GetBool("isToShowHardLevel"));
  EXPECT_EQ(values.GetReal("failFilledRange"), 0.5);  // not sent
  EXPECT_EQ(values.GetText("adTimer"), "1e300");
  EXPECT_EQ(values.GetInt("neverRegistered"), 0);
  EXPECT_EQ(values.GetText("neverRegistered"), "");

  values.Activate({{"failFilledRange", 0.75}});  // a new document replaces the old one whole
  // HasActivated asks about the current document and ignores defaults: the key still has its
  // default of false, which is what the next line reads.
  EXPECT_FALSE(values.HasActivated("isToShowHardLevel"));
  EXPECT_FALSE(values.GetBool("isToShowHardLevel"));
  EXPECT_EQ(values.GetReal("failFilledRange"), 0.75);
}

// The text is a std::string and not a C string because the NulByte case ends in a zero byte that
// has to count as part of the document.
struct DocumentCase {
  std::string name;
  std::string text;
  bool valid;
};

using test_support::PrintTo;  // the cases print by name

class RemoteConfigDocument : public ::testing::TestWithParam<DocumentCase> {};

// The problem text and the result go together: a refused document must say why, and an accepted
// one must leave the text empty.
TEST_P(RemoteConfigDocument, IsAFlatObjectOfScalarsWithinTheLimit) {
  std::string problem;
  const auto values = RemoteConfigValues::ParseDocument(GetParam().text, problem);
  EXPECT_EQ(values.has_value(), GetParam().valid) << problem;
  EXPECT_EQ(problem.empty(), GetParam().valid);
}

// A valid document of exactly `bytes` bytes, or one past them.
std::string PaddedDocument(std::size_t bytes) {
  // The frame takes 8 bytes, so a limit of 65536 needs 65528 fillers. A size below 8 would wrap
  // around in the unsigned subtraction.
  const std::string frame = R"({"k":""})";
  return R"({"k":")" + std::string(bytes - frame.size(), 'x') + R"("})";
}

// The limit itself is still allowed, and one byte more is refused. An empty object is valid, while
// an empty text is not. The member hardLevelsSequenceData passes because its nested JSON is inside
// a string, which makes it a scalar; the same nesting written directly is refused, as is null.
INSTANTIATE_TEST_SUITE_P(
    Documents, RemoteConfigDocument,
    ::testing::Values(
        DocumentCase{"Scalars",
                     R"({"adTimer": 45, "isToShowHardLevel": true, "failFilledRange": 0.75,
                         "hardLevelsSequenceData": "{\"hardLevelsSequenceData\":[3,8]}"})",
                     true},
        DocumentCase{"Empty", "{}", true},
        DocumentCase{"AtTheLimit", PaddedDocument(engine::MaxRemoteConfigBytes), true},
        DocumentCase{"OverTheLimit", PaddedDocument(engine::MaxRemoteConfigBytes + 1), false},
        DocumentCase{"NotJson", R"({"adTimer": )", false}, DocumentCase{"EmptyText", "", false},
        DocumentCase{"Array", "[1, 2]", false}, DocumentCase{"Number", "45", false},
        DocumentCase{"NestedObject", R"({"a": {"b": 1}})", false},
        DocumentCase{"ArrayMember", R"({"a": [1]})", false},
        DocumentCase{"NullMember", R"({"a": null})", false},
        DocumentCase{"DeepNesting", R"({"a": [[[[[[1]]]]]]})", false},
        DocumentCase{"NulByte", std::string("{\"a\": 1}\0", 9), false}),
    test_support::ByName{});

}  // namespace
