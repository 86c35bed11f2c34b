/*
 * Runs a RemoteConfigClient against a server on this machine and checks what status, values and
 * throttle time each kind of answer gives. The fixture sets the routes and starts the server; a
 * test then calls Fetch and drains the queue until the completion has stored its result in got.
 * The completion runs inside Drain, on the test's own thread, so a result stays out of sight until
 * the test drains. The /slow route holds its answer, which lets a test look at a fetch that is
 * still in flight.
 */
#include "platform/net/RemoteConfigClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/LoopbackServer.h"

namespace {

using engine::RemoteConfigClient;
using engine::RemoteConfigResult;
using engine::RemoteConfigStatus;
using namespace std::chrono;

constexpr const char* kDocument =
    R"({"adTimer": 45, "rateUsLevel": "7", "isToShowHardLevel": true})";

// The date two hours after the server started, as a Retry-After header writes it.
std::time_t InTwoHours() {
  return system_clock::to_time_t(system_clock::now()) + 2 * 3600;
}
// The text ends in a literal GMT, so the time is broken down with gmtime_r and not in local time.
// The day and month names are the English ones HTTP needs as long as the process keeps the C
// locale.
std::string HttpDate(std::time_t when) {
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
  return text;
}

class RemoteConfigClientTest : public ::testing::Test {
 protected:
  // Every route is in place before Start, because from then on the server's threads look them up.
  // The handlers run after the constructor has returned, so status and body are captured by value.
  RemoteConfigClientTest() {
    auto& routes = server.routes();
    const auto serve = [&routes](const char* path, int status, std::string body) {
      routes.Get(path, [status, body](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
      });
    };
    serve("/config", 200, kDocument);
    serve("/nested", 200, R"({"adTimer": {"value": 45}})");
    serve("/garbage", 200, "<html>maintenance</html>");
    // The filler alone is as long as the limit, and the 8 bytes of {"k":""} around it push the
    // body over: 65544 bytes against 65536.
    serve("/huge", 200, R"({"k":")" + std::string(engine::MaxRemoteConfigBytes, 'x') + R"("})");
    serve("/missing", 404, "{}");
    serve("/down", 503, "{}");
    serve("/created", 201, kDocument);
    // Without a query parameter the 429 goes out with no Retry-After at all, which is the case
    // where the client must use its default wait.
    routes.Get("/busy", [this](const httplib::Request& req, httplib::Response& res) {
      res.status = 429;
      if (req.has_param("seconds")) res.set_header("Retry-After", req.get_param_value("seconds"));
      if (req.has_param("date")) res.set_header("Retry-After", HttpDate(retryDate));
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      server.Hold();
      res.set_content(kDocument, "application/json");
    });
    server.Start();
  }

  // Drains the queue as frames would until the completion has run (15 s at most).
  std::optional<RemoteConfigResult> AwaitCompletion() {
    // The wait is longer than the 10 s a held handler can last, so even an answer that nobody
    // releases can still arrive. A result already in got ends the loop before the first Drain, so
    // a test that fetches again has to reset got first.
    for (int i = 0; i < 7500 && !got; ++i) {
      queue.Drain();
      if (!got) std::this_thread::sleep_for(milliseconds(2));
    }
    return got;
  }
  // The completion writes got and completionThread without a lock, which works because it runs on
  // the thread that drains, the same one that reads them.
  RemoteConfigClient::Completion Keep() {
    return [this](RemoteConfigResult result) {
      completionThread = std::this_thread::get_id();
      got = std::move(result);
    };
  }
  std::optional<RemoteConfigResult> FetchWith(RemoteConfigClient& client, std::string_view path) {
    EXPECT_TRUE(client.Fetch(server.Url(path), Keep()));
    return AwaitCompletion();
  }

  // Declared before the server and so destroyed after it: the /busy handler reads this on a server
  // thread, and the server joins its threads when it goes. It is fixed once per test, so the date
  // sent and the date expected are the same second.
  std::time_t retryDate = InTwoHours();
  net_test::LoopbackServer server;
  engine::WorkQueue queue;
  std::optional<RemoteConfigResult> got;
  std::thread::id completionThread;
};

TEST_F(RemoteConfigClientTest, AValidDocumentIsASuccessOnTheDrainingThread) {
  RemoteConfigClient client(queue);
  const auto result = FetchWith(client, "/config");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, RemoteConfigStatus::Success) << result->problem;
  EXPECT_TRUE(result->problem.empty());
  engine::RemoteConfigValues values;
  // The document overrides two of these defaults, 30 with 45 and 5 with the string "7", which
  // reads as 7. It lacks firstAdTime, so that one stays at 60.
  values.SetDefaults({{"adTimer", 30}, {"rateUsLevel", 5}, {"firstAdTime", 60}});
  values.Activate(result->values);
  EXPECT_EQ(values.GetInt("adTimer"), 45);
  EXPECT_EQ(values.GetInt("rateUsLevel"), 7);
  EXPECT_EQ(values.GetInt("firstAdTime"), 60);
  EXPECT_TRUE(values.GetBool("isToShowHardLevel"));
  EXPECT_EQ(completionThread, std::this_thread::get_id());
}

struct AnswerCase {
  const char* path;
  RemoteConfigStatus status;
  const char* problemHolds;
};

class RemoteConfigAnswers : public RemoteConfigClientTest,
                            public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RemoteConfigAnswers, MapToTheirOutcome) {
  // The 300 ms total is far below the 10 s hold of /slow, so that case ends by timeout. Its
  // handler stays held until the fixture's server stops and releases it.
  RemoteConfigClient client(queue, {.connectMs = 1000, .totalMs = 300});
  const auto result = FetchWith(client, GetParam().path);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, GetParam().status) << result->problem;
  EXPECT_NE(result->problem.find(GetParam().problemHolds), std::string::npos) << result->problem;
  EXPECT_TRUE(result->values.empty());
}

// The /created case carries the same valid document as /config, yet its 201 makes it an error, so
// a good body does not make up for another status. The names drop the leading slash because a test
// name cannot contain one.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigAnswers,
    ::testing::Values(AnswerCase{"/nested", RemoteConfigStatus::Invalid, "\"adTimer\""},
                      AnswerCase{"/garbage", RemoteConfigStatus::Invalid, "not valid JSON"},
                      AnswerCase{"/huge", RemoteConfigStatus::Invalid, "over 65536 bytes"},
                      AnswerCase{"/missing", RemoteConfigStatus::Error, "status 404"},
                      AnswerCase{"/created", RemoteConfigStatus::Error, "status 201"},
                      AnswerCase{"/down", RemoteConfigStatus::Error, "server error (status 503)"},
                      AnswerCase{"/slow", RemoteConfigStatus::Error, "no answer in time"}),
    [](const auto& row) { return std::string(row.param.path).substr(1); });

TEST_F(RemoteConfigClientTest, ThrottlingLastsAsLongAsRetryAfterSays) {
  RemoteConfigClient client(queue);
  const struct {
    const char* path;
    std::optional<system_clock::duration> wait;  // none: until the date
  } cases[] = {{"/busy?seconds=120", seconds(120)},
               {"/busy?date=1", std::nullopt},
               {"/busy", engine::kDefaultThrottle},
               {"/busy?seconds=soon", engine::kDefaultThrottle}};
  for (const auto& c : cases) {
    // Without this, AwaitCompletion would hand back the previous case's result at once.
    got.reset();
    const auto result = FetchWith(client, c.path);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, RemoteConfigStatus::Throttled) << c.path;
    // A number of seconds counts from the moment the fetch finished, so 120 means finishedAt plus
    // two minutes, while a date stands by itself. "soon" is neither, and gets the same default as
    // a missing header.
    const auto expected =
        c.wait ? result->finishedAt + *c.wait : system_clock::from_time_t(retryDate);
    EXPECT_EQ(result->throttledUntil, expected) << c.path;
  }
}

TEST_F(RemoteConfigClientTest, ANonLoopbackHttpAddressIsAnErrorWithoutTraffic) {
  RemoteConfigClient client(queue);
  // Fetch still returns true for an address it will refuse; the refusal comes through the queue as
  // an ordinary Error result.
  ASSERT_TRUE(client.Fetch("http://example.com/config.json", Keep()));
  const auto result = AwaitCompletion();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, RemoteConfigStatus::Error);
  EXPECT_NE(result->problem.find("address refused"), std::string::npos) << result->problem;
}

TEST_F(RemoteConfigClientTest, TheFrameNeverWaitsForAPendingFetch) {
  RemoteConfigClient client(queue);
  ASSERT_TRUE(client.Fetch(server.Url("/slow"), Keep()));
  EXPECT_FALSE(client.Fetch(server.Url("/config"), Keep()));  // one at a time
  queue.Drain();
  ASSERT_TRUE(server.AwaitHeld());  // the request is at the server, which does not answer yet
  // If Drain waited for the answer, it would return after the 10 s hold with got set, and the next
  // check would fail.
  for (int frame = 0; frame < 3; ++frame) queue.Drain();
  EXPECT_FALSE(got);
  EXPECT_TRUE(client.InFlight());

  server.Release();
  const auto result = AwaitCompletion();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, RemoteConfigStatus::Success) << result->problem;
  EXPECT_FALSE(client.InFlight());
}

TEST_F(RemoteConfigClientTest, NoCompletionRunsOnceTheClientIsGone) {
  {
    RemoteConfigClient client(queue);  // default timeouts: only the stop can end this fetch
    ASSERT_TRUE(client.Fetch(server.Url("/slow"), Keep()));
    ASSERT_TRUE(server.AwaitHeld());
  }
  {
    RemoteConfigClient client(queue);  // answered and posted, never drained
    ASSERT_TRUE(client.Fetch(server.Url("/config"), Keep()));
    ASSERT_TRUE(client.AwaitAnswer(seconds(15)));
    // Nothing has been drained yet, so what the first client's stopped fetch left in the queue is
    // counted along with the second client's answer.
    EXPECT_EQ(queue.Pending(), 2u);
  }
  // Both clients are destroyed by now. Their entries are still drained, but must not reach the
  // completions, which would set got.
  queue.Drain();
  EXPECT_FALSE(got);
}

}  // namespace
