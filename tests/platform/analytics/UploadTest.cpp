#include "platform/analytics/UploadCycle.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsDelivery.h"
#include "platform/analytics/internal/UploadBatch.h"
#include "platform/net/LoopbackServer.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = UploadCycle::Clock;
using Outcome = HttpResult::Outcome;

std::string Gunzip(const std::string& bytes) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
  std::string out(1 << 20, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << "not one whole gzip stream";
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

// A transport that answers from a script (the last answer repeats) and keeps every request.
struct FakeCollector {
  std::vector<HttpResult> answers{{Outcome::Answered, 200, {}, {}, {}}};
  std::vector<HttpRequest> requests;
  HttpTransport Transport() {
    return [this](const HttpRequest& request) {
      requests.push_back(request);
      const size_t i = std::min(requests.size(), answers.size()) - 1;
      return answers[i];
    };
  }
};

UploadSettings Settings(FakeCollector& collector) {
  UploadSettings settings;
  settings.collectorUrl = "https://collector.invalid/batch";
  settings.transport = collector.Transport();
  settings.log = [](LogLevel, std::string) {};
  return settings;
}

std::vector<std::string> RecordEvents(AnalyticsOutbox& outbox, int count) {
  for (int i = 0; i < count; ++i) outbox.Record("progression", "level", {{"n", i}});
  outbox.Commit();
  std::vector<std::string> ids;
  for (const auto& event : outbox.Peek(AnalyticsOutbox::MaxEvents).events) ids.push_back(event->id);
  return ids;
}

TEST(UploadCycleTest, RetryDelaysDoubleFromTheIntervalUpToFiveMinutes) {
  const struct {
    std::uint32_t failures;
    std::chrono::milliseconds expected;
  } cases[] = {{0, 10s},  {1, 10s},   {2, 20s},
               {3, 40s},  {5, 160s},  {6, 300s},
               {7, 300s}, {64, 300s}, {std::numeric_limits<std::uint32_t>::max(), 300s}};
  for (const auto& c : cases)
    EXPECT_EQ(RetryDelay(10s, 5min, c.failures), c.expected) << c.failures << " failures";
  EXPECT_EQ(RetryDelay(10min, 5min, 1), 5min) << "a first wait over the cap";
  EXPECT_EQ(RetryDelay(0ms, 5min, 1'000'000), 0ms);
}

TEST(UploadCycleTest, PostsAtMostAHundredEventsABatchAsGzippedJson) {
  AnalyticsOutbox outbox(std::nullopt);
  const std::vector<std::string> ids = RecordEvents(outbox, 150);
  FakeCollector collector;
  UploadCycle cycle(outbox, Settings(collector));
  cycle.Run(Clock::now());

  ASSERT_EQ(collector.requests.size(), 2u) << "a full batch, then the rest";
  std::vector<std::string> sent;
  for (const HttpRequest& request : collector.requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://collector.invalid/batch");
    EXPECT_NE(std::find(request.headers.begin(), request.headers.end(), "Content-Encoding: gzip"),
              request.headers.end());
    const nlohmann::json batch = nlohmann::json::parse(Gunzip(request.body));
    EXPECT_EQ(batch["dropped"], 0);
    EXPECT_LE(batch["events"].size(), MaxBatchEvents);
    for (const nlohmann::json& event : batch["events"]) {
      sent.push_back(event["id"]);
      EXPECT_EQ(event["service"], "progression");
      EXPECT_EQ(event["name"], "level");
      EXPECT_EQ(event["body"]["n"], static_cast<int>(sent.size()) - 1) << "recording order";
    }
  }
  EXPECT_EQ(sent, ids);
  EXPECT_EQ(outbox.Waiting(), 0u);
}

using test_support::PrintTo;  // the cases print by name

struct AnswerCase {
  std::string name;
  HttpResult answer;
  bool delivered;
};

class UploadAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Anything but a 2xx keeps the events, and the waits before the next tries double up to the cap;
// the first 2xx afterwards delivers the same events under the same ids.
TEST_P(UploadAnswerTest, OnlyA2xxDeliversAndFailuresBackOff) {
  AnalyticsOutbox outbox(std::nullopt);
  RecordEvents(outbox, 3);
  FakeCollector collector;
  collector.answers = {GetParam().answer};
  UploadCycle cycle(outbox, Settings(collector));
  const Clock::time_point start = Clock::now();
  Clock::time_point due = cycle.Run(start);
  if (GetParam().delivered) {
    EXPECT_EQ(outbox.Waiting(), 0u);
    EXPECT_EQ(due, start + 10s);
    return;
  }
  EXPECT_EQ(outbox.Waiting(), 3u);
  Clock::time_point last = start;
  for (std::chrono::seconds wait : {10s, 20s, 40s, 80s, 160s, 300s, 300s}) {
    EXPECT_EQ(due - last, wait) << "after " << cycle.failures() << " failures";
    const size_t sent = collector.requests.size();
    EXPECT_EQ(cycle.Run(last + wait / 2), due);
    EXPECT_EQ(collector.requests.size(), sent) << "sent before it was due";
    last = due;
    due = cycle.Run(last);
    EXPECT_EQ(collector.requests.size(), sent + 1);
  }
  EXPECT_EQ(outbox.Waiting(), 3u);
  EXPECT_EQ(collector.requests.front().body, collector.requests.back().body) << "resent as it was";
  collector.answers = {{Outcome::Answered, 204, {}, {}, {}}};
  EXPECT_EQ(cycle.Run(due) - due, 10s);
  EXPECT_EQ(outbox.Waiting(), 0u);
  EXPECT_EQ(cycle.failures(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadAnswerTest,
    ::testing::Values(AnswerCase{"Ok", {Outcome::Answered, 200, {}, {}, {}}, true},
                      AnswerCase{"NoContent", {Outcome::Answered, 204, {}, {}, {}}, true},
                      AnswerCase{"ServerError", {Outcome::Answered, 503, {}, {}, {}}, false},
                      AnswerCase{"ClientError", {Outcome::Answered, 400, {}, {}, {}}, false},
                      AnswerCase{"Redirect", {Outcome::Answered, 302, {}, {}, {}}, false},
                      AnswerCase{"Timeout", {Outcome::Timeout, 0, {}, {}, "timed out"}, false},
                      AnswerCase{
                          "NetworkError", {Outcome::NetworkError, 0, {}, {}, "reset"}, false},
                      AnswerCase{"TooLarge", {Outcome::TooLarge, 200, {}, {}, {}}, false}),
    test_support::ByName());

TEST(UploadCycleTest, WithoutAnAddressOrWithARefusedOneEventsStay) {
  AnalyticsOutbox outbox(std::nullopt);
  RecordEvents(outbox, 2);
  FakeCollector collector;
  UploadSettings none = Settings(collector);
  none.collectorUrl.clear();
  UploadCycle idle(outbox, none);
  idle.Run(Clock::now(), true);
  EXPECT_TRUE(collector.requests.empty());

  // The real client refuses plain http to a host that is not loopback, without any traffic.
  UploadSettings plain;
  plain.collectorUrl = "http://collector.invalid/batch";
  std::vector<std::string> lines;
  plain.log = [&](LogLevel, std::string text) { lines.push_back(std::move(text)); };
  UploadCycle refused(outbox, plain);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 3; ++i) refused.Run(start + i * 1h, true);
  ASSERT_EQ(lines.size(), 1u) << "one line, then nothing more is tried";
  EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  EXPECT_EQ(outbox.Waiting(), 2u);
}

// The whole road: a frame's events, the app going to the background, the loopback collector.
TEST(AnalyticsDeliveryTest, GoingToTheBackgroundUploadsAtOnceAndTheNextFrameDeletes) {
  test_support::TempDir dir("pathlet-delivery-test");
  net_test::LoopbackServer server;
  std::mutex mutex;
  std::vector<nlohmann::json> received;
  server.routes().Post("/batch", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    received.push_back(nlohmann::json::parse(request.body, nullptr, false));
    response.status = 200;
  });
  server.Start();

  RuntimeConfig config;
  config.appName = "pathlet";
  config.dataDirectory = dir.path();
  platform_test::TestRuntime runtime(60, config);
  AnalyticsDelivery& delivery = runtime.rt.Extension<AnalyticsDelivery>();
  UploadSettings settings;
  settings.collectorUrl = server.Url("/batch");
  settings.interval = 1h;  // only the pause can make it send within the test
  delivery.StartUploads(settings);
  runtime.rt.RunFrame();
  delivery.Record("app", "level_start", {{"level", 1}});
  delivery.Record("attribution", "install", {{"network", "Organic"}});
  runtime.rt.RunFrame();
  ASSERT_EQ(delivery.outbox().Waiting(), 2u);

  runtime.rt.SetPaused(true);
  for (int i = 0; i < 1000 && delivery.outbox().Waiting() > 0; ++i)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(delivery.outbox().Waiting(), 0u) << "not uploaded on going to the background";
  {
    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0]["events"].size(), 2u) << received[0].dump();
    EXPECT_EQ(received[0]["events"][1]["body"]["network"], "Organic");
  }
  runtime.rt.RunFrame();
  runtime.rt.Quit();
  AnalyticsOutbox after(dir.path());
  EXPECT_EQ(after.Waiting(), 0u) << "delivered rows are deleted from the file";
}

// A body that breaks the JSON limits never reaches the library's recursive parser: it is left out
// and counted as dropped, and the batch's delivery deletes its row with the others.
TEST(UploadBatchTest, ABodyOverTheLimitsIsLeftOutAndCountedAsDropped) {
  OutboxBatch batch;
  batch.dropped = 2;
  for (const std::string& body :
       {std::string(R"({"a":1})"), std::string(60'000, '[') + std::string(60'000, ']')}) {
    auto event = std::make_shared<OutboxEvent>();
    event->id = "x-" + std::to_string(batch.events.size());
    event->service = "app";
    event->name = "e";
    event->body = body;
    batch.events.push_back(std::move(event));
  }
  const nlohmann::json sent = nlohmann::json::parse(EncodeBatch(batch));
  EXPECT_EQ(sent["dropped"], 3);
  ASSERT_EQ(sent["events"].size(), 1u);
  EXPECT_EQ(sent["events"][0]["body"]["a"], 1);
}

// Damage that shows only at the first write (the free-page list points past the file's end):
// the file goes aside with one error line, the events it could read and the new ones are sent
// from the new file, and no id reaches the collector twice.
TEST(UploadCycleTest, ADamagedOutboxIsReplacedAndNoIdIsSentTwice) {
  test_support::TempDir dir("pathlet-damaged-outbox-test");
  const std::string bigBody(3'000, 'b');  // overflow pages: each new row needs pages of its own
  std::vector<std::string> received;
  FakeCollector collector;
  auto sendAll = [&](AnalyticsOutbox& outbox) {
    UploadCycle cycle(outbox, Settings(collector));
    cycle.Run(Clock::now());
    outbox.Commit();
  };
  {
    AnalyticsOutbox outbox(dir.path());
    for (int i = 0; i < 40; ++i) outbox.Record("app", "old", {{"text", bigBody}});
    outbox.Commit();
    outbox.Delivered(outbox.Peek(30));  // their rows' pages go to the free list
    outbox.Commit();
  }
  {
    std::fstream file(dir.path() / AnalyticsOutbox::FileName,
                      std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(32);  // the first free-list trunk page, big-endian
    const char trunk[4] = {0x00, 0x7f, 0x00, 0x00};
    file.write(trunk, 4);
  }
  {
    LogCapture log;
    AnalyticsOutbox outbox(dir.path());
    ASSERT_EQ(outbox.Waiting(), 10u) << "the rows it could read";
    for (int i = 0; i < 5; ++i) outbox.Record("app", "new", {{"text", bigBody}});
    outbox.Commit();
    EXPECT_TRUE(outbox.onFile());
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains("moved it to")) << (log.lines().empty() ? "" : log.lines()[0].text);
    // Half goes out now, the rest after a restart.
    UploadSettings settings = Settings(collector);
    settings.transport = [&](const HttpRequest& request) {
      collector.requests.push_back(request);
      return HttpResult{Outcome::Answered, 500, {}, {}, {}};
    };
    UploadCycle failing(outbox, settings);
    failing.Run(Clock::now());
  }
  LogCapture log;
  AnalyticsOutbox reopened(dir.path());
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_EQ(reopened.Waiting(), 15u) << "this run's events were kept on file";
  sendAll(reopened);
  for (const HttpRequest& request : collector.requests) {
    const nlohmann::json sent = nlohmann::json::parse(Gunzip(request.body));
    for (const nlohmann::json& event : sent["events"]) received.push_back(event["id"]);
  }
  std::set<std::string> unique(received.begin(), received.end());
  std::set<std::string> delivered;
  for (std::size_t i = 15; i < received.size(); ++i) delivered.insert(received[i]);
  EXPECT_EQ(delivered.size(), 15u);
  // The failed attempt's ids come again (the same events), never a new event under an old id.
  EXPECT_EQ(unique, delivered);
  EXPECT_EQ(reopened.Waiting(), 0u);
}

}  // namespace
}  // namespace engine
