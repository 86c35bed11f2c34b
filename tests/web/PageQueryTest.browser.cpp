#include "frontends/web/internal/PageQuery.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/CaseName.h"

// The page's address (location.search): ?level=N opens the viewer on drawing N; anything wrong
// with it is one error line and the normal game.

namespace {

using web::PageQuery;

struct QueryCase {
  const char* search;
  std::optional<int> level;
  const char* error;  // a part of the error line; none when there is none
};

void PrintTo(const QueryCase& c, std::ostream* os) {
  *os << '"' << c.search << '"';
}

class PageQueryRead : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PageQueryRead, GivesTheLevelOrOneErrorLine) {
  const QueryCase& c = GetParam();
  std::string error;
  const PageQuery query = PageQuery::Read(c.search, error);
  EXPECT_EQ(query.level, c.level);
  if (c.error) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  } else {
    EXPECT_EQ(error, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Searches, PageQueryRead,
                         ::testing::Values(QueryCase{"", std::nullopt, nullptr},
                                           QueryCase{"?", std::nullopt, nullptr},
                                           QueryCase{"?level=3", 3, nullptr},
                                           QueryCase{"level=1", 1, nullptr},
                                           QueryCase{"?utm_source=x&level=85&z", 85, nullptr},
                                           QueryCase{"?levels=4&xlevel=5", std::nullopt, nullptr},
                                           QueryCase{"?level=007", 7, nullptr},
                                           QueryCase{"?level=0", std::nullopt, "not \"0\""},
                                           QueryCase{"?level=86", std::nullopt, "from 1 to 85"},
                                           QueryCase{"?level=1000", std::nullopt, "not \"1000\""},
                                           QueryCase{"?level=abc", std::nullopt, "not \"abc\""},
                                           QueryCase{"?level=+3", std::nullopt, "not \"+3\""},
                                           QueryCase{"?level=2e1", std::nullopt, "not \"2e1\""},
                                           QueryCase{"?level=", std::nullopt, "not \"\""},
                                           QueryCase{"?level", std::nullopt, "not \"\""},
                                           QueryCase{"?level=1&level=2", std::nullopt, "twice"},
                                           QueryCase{"?level=%0a", std::nullopt, "not \"%0a\""}),
                         [](const ::testing::TestParamInfo<QueryCase>& info) {
                           return test_support::CaseName(info.param.search, info.index);
                         });

// A value of the address is outside text: quoted by the front ends' excerpt rule.
struct QuotedValue {
  const char* name;
  std::string value;
  std::string shown;
};

using test_support::PrintTo;  // the cases print by name

class PageQueryQuotes : public ::testing::TestWithParam<QuotedValue> {};

TEST_P(PageQueryQuotes, TheValueInTheErrorLine) {
  std::string error;
  PageQuery::Read("?level=" + GetParam().value, error);
  EXPECT_EQ(error, "Page address: level must be a drawing number from 1 to 85, not \"" +
                       GetParam().shown + "\"; starting the game");
}

INSTANTIATE_TEST_SUITE_P(Values, PageQueryQuotes,
                         ::testing::Values(QuotedValue{"controlCharacters", "\x7f\x01\x1b[2J",
                                                       "\\x7F\\x01\\x1B[2J"},
                                           QuotedValue{"overLong", std::string(100, '9') + "\x01",
                                                       std::string(80, '9') + "…"},
                                           QuotedValue{"notUtf8", "\xff\xc3(", "\\xFF\\xC3("},
                                           QuotedValue{"wholeCharacters", "é", "é"}),
                         test_support::ByName());

}  // namespace
