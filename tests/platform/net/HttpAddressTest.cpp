#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "support/CaseName.h"

// Which addresses may be reached and how they are written to the log: natively libcurl's URL
// parser decides, in the browser build the page's own. Both must agree.

namespace {

using engine::HttpRequest;
using engine::HttpResult;
using engine::PerformHttp;
using Outcome = HttpResult::Outcome;

struct AddressCase {
  const char* url;
  bool allowed;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << c.url;
}

class AllowedAddress : public ::testing::TestWithParam<AddressCase> {};

// Only the allowed https addresses are never performed: a test sends nothing off the machine.
TEST_P(AllowedAddress, IsDecidedBeforeAnyTraffic) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(engine::IsAllowedAddress(c.url), c.allowed) << c.url;
  if (c.allowed) return;
  HttpRequest request;
  request.url = c.url;
  const HttpResult result = PerformHttp(request);
  EXPECT_EQ(result.outcome, Outcome::Refused) << c.url;
  EXPECT_FALSE(result.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AllowedAddress,
    ::testing::Values(
        AddressCase{"https://example.com/config?key=1", true},
        AddressCase{"HTTPS://Example.COM", true}, AddressCase{"http://127.0.0.1:8080/x", true},
        AddressCase{"http://127.255.3.4/", true}, AddressCase{"http://localhost:1/", true},
        AddressCase{"http://LocalHost/", true}, AddressCase{"http://[::1]:80/", true},
        AddressCase{"http://example.com/", false}, AddressCase{"http://128.0.0.1/", false},
        AddressCase{"http://10.0.0.1/", false}, AddressCase{"http://[::2]/", false},
        AddressCase{"http://[::ffff:8.8.8.8]/", false},
        AddressCase{"http://127.0.0.1.example.com/", false},
        AddressCase{"http://localhost.example.com/", false},
        AddressCase{"http://127.0.0.1@example.com/", false}, AddressCase{"ftp://127.0.0.1/", false},
        AddressCase{"file:///etc/passwd", false}, AddressCase{"127.0.0.1/x", false},
        AddressCase{"not a url", false}, AddressCase{"", false}, AddressCase{"http://", false}),
    [](const auto& row) { return test_support::CaseName(row.param.url, row.index); });

TEST(AddressForLog, LeavesOutQueriesFragmentsAndCredentials) {
  EXPECT_EQ(engine::AddressForLog("https://user:secret@example.com:8443/a/b?key=XYZ#frag"),
            "https://example.com:8443/a/b");
  EXPECT_EQ(engine::AddressForLog("http://127.0.0.1/collect?api_key=1"),
            "http://127.0.0.1/collect");
  EXPECT_EQ(engine::AddressForLog("nonsense"), "(not a URL)");
}

TEST(RetryAfterEnd, ReadsSecondsAndDatesWithinADay) {
  using namespace std::chrono;
  const auto now = system_clock::from_time_t(1445410000);  // 2015-10-21 06:46:40 UTC
  EXPECT_EQ(engine::RetryAfterEnd("120", now), now + seconds(120));
  EXPECT_EQ(engine::RetryAfterEnd(" 0 ", now), now);
  EXPECT_EQ(engine::RetryAfterEnd("Wed, 21 Oct 2015 07:28:00 GMT", now),
            system_clock::from_time_t(1445412480));
  EXPECT_EQ(engine::RetryAfterEnd("Tue, 20 Oct 2015 07:28:00 GMT", now), now);  // already over
  EXPECT_EQ(engine::RetryAfterEnd("99999999999999999999999", now), now + hours(24));
  EXPECT_EQ(engine::RetryAfterEnd("Fri, 31 Dec 9999 23:59:59 GMT", now), now + hours(24));
  for (const char* bad : {"", "-5", "+5", "1.5", "soon", "12 s"})
    EXPECT_EQ(engine::RetryAfterEnd(bad, now), std::nullopt) << bad;
}

}  // namespace
