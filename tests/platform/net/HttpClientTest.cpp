#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <future>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/net/LoopbackServer.h"
#include "support/CaseName.h"

namespace {

using engine::HttpRequest;
using engine::HttpResult;
using engine::PerformHttp;
using Outcome = HttpResult::Outcome;

TEST(HttpRequestChecks, BadMethodsAndHeaderLineBreaksAreRefused) {
  HttpRequest put;
  put.url = "http://127.0.0.1:1/";
  put.method = "PUT";
  EXPECT_EQ(PerformHttp(put).outcome, Outcome::Refused);
  HttpRequest injected;
  injected.url = "http://127.0.0.1:1/";
  injected.headers = {"X-A: 1\r\nX-Injected: 2"};
  EXPECT_EQ(PerformHttp(injected).outcome, Outcome::Refused);
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpRequest Get(std::string_view path) {
    HttpRequest request;
    request.url = server.Url(path);
    return request;
  }
  net_test::LoopbackServer server;
};

TEST_F(HttpClientTest, AnswersCarryStatusBodyAndLowerCaseHeaders) {
  server.routes().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
    res.status = 203;
    res.set_header("X-Mixed-Case", "  value  ");
    res.set_content(R"({"a":1})", "application/json");
  });
  server.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("X-Token") + "|" + req.body, "text/plain");
  });
  server.Start();

  const HttpResult got = PerformHttp(Get("/doc"));
  ASSERT_EQ(got.outcome, Outcome::Answered) << got.error;
  EXPECT_EQ(got.status, 203);
  EXPECT_EQ(got.body, R"({"a":1})");
  EXPECT_EQ(got.headers.at("x-mixed-case"), "value");
  EXPECT_EQ(got.headers.at("content-type"), "application/json");

  HttpRequest post = Get("/echo");
  post.method = "POST";
  post.headers = {"X-Token: abc", "Content-Type: application/json"};
  post.body = R"({"event":"start"})";
  const HttpResult echoed = PerformHttp(post);
  ASSERT_EQ(echoed.outcome, Outcome::Answered) << echoed.error;
  EXPECT_EQ(echoed.body, R"(abc|{"event":"start"})");
}

TEST_F(HttpClientTest, RedirectsAreNotFollowed) {
  server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/target");
  });
  server.routes().Get("/target", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("target", "text/plain");
  });
  server.Start();
  const HttpResult result = PerformHttp(Get("/moved"));
  ASSERT_EQ(result.outcome, Outcome::Answered) << result.error;
  EXPECT_EQ(result.status, 302);
  EXPECT_NE(result.body, "target");
}

TEST_F(HttpClientTest, BodiesStopAtTheLimit) {
  constexpr std::size_t kLimit = 1000;
  server.routes().Get("/exact", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kLimit, 'a'), "text/plain");
  });
  server.routes().Get("/over", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kLimit + 1, 'a'), "text/plain");
  });
  // No length announced, and more than any limit: only the client's count can stop it.
  server.routes().Get("/endless", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
      if (offset > (std::size_t{64} << 20)) {
        sink.done();
        return true;
      }
      const std::string chunk(16 * 1024, 'b');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server.Start();

  HttpRequest exact = Get("/exact");
  exact.maxResponseBytes = kLimit;
  const HttpResult whole = PerformHttp(exact);
  EXPECT_EQ(whole.outcome, Outcome::Answered) << whole.error;
  EXPECT_EQ(whole.body.size(), kLimit);
  for (const char* path : {"/over", "/endless"}) {
    HttpRequest request = Get(path);
    request.maxResponseBytes = kLimit;
    const HttpResult cut = PerformHttp(request);
    EXPECT_EQ(cut.outcome, Outcome::TooLarge) << path << ": " << cut.error;
    EXPECT_TRUE(cut.body.empty()) << path;
  }
}

TEST_F(HttpClientTest, ASlowServerTimesOut) {
  server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content("late", "text/plain");
  });
  server.Start();
  HttpRequest request = Get("/slow");
  request.totalTimeoutMs = 200;
  const HttpResult result = PerformHttp(request);
  EXPECT_EQ(result.outcome, Outcome::Timeout) << result.error;
}

TEST_F(HttpClientTest, AStopEndsAWaitingTransfer) {
  server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content("late", "text/plain");
  });
  server.Start();
  std::stop_source stop;
  HttpRequest request = Get("/slow");
  request.stop = stop.get_token();
  request.totalTimeoutMs = 60'000;  // a stop that did not work would show as a timeout
  auto pending = std::async(std::launch::async, [&request] { return PerformHttp(request); });
  ASSERT_TRUE(server.AwaitHeld());
  stop.request_stop();
  const HttpResult result = pending.get();
  EXPECT_EQ(result.outcome, Outcome::NetworkError);
  EXPECT_EQ(result.error, "stopped");
}

TEST_F(HttpClientTest, NobodyListeningIsANetworkError) {
  server.Start();
  const std::string url = server.Url("/");
  server.Stop();
  HttpRequest request;
  request.url = url;
  const HttpResult result = PerformHttp(request);
  EXPECT_EQ(result.outcome, Outcome::NetworkError);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
