// Kills a process that records analytics events and uploads them to a loopback collector, at
// random moments, and checks what the collector and the outbox hold between them.
//
// What the design guarantees, and this test checks:
//  - every event of a frame whose end (commit) came before the kill is, afterwards, either still
//    in the outbox or received by the collector, or both;
//  - an id always names the same event: a batch that was sent but whose answer never arrived
//    (the kill fell between the send and the delete) is sent again under the same ids, so the
//    collector can keep the first copy of each id. The collector seeing an id twice is expected
//    then, and counted; two different events under one id never happens;
//  - the file is never left damaged.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/core/Log.h"
#include "platform/net/LoopbackServer.h"
#include "support/TempDir.h"

extern char** environ;

namespace engine {
namespace {

constexpr int kEventsPerFrame = 5;  // as tools/analytics_writer records

// One run of the writer; its standard output (finished frames) comes through a pipe. Killed
// when it goes out of scope.
class WriterRun {
 public:
  WriterRun(const std::filesystem::path& dir, const std::string& url, int run) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = PATHLET_ANALYTICS_WRITER, dirArg = dir.string(), urlArg = url,
                runArg = std::to_string(run);
    char* argv[] = {program.data(), dirArg.data(), urlArg.data(), runArg.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~WriterRun() {
    Kill();
    if (out_ >= 0) ::close(out_);
  }
  WriterRun(const WriterRun&) = delete;
  WriterRun& operator=(const WriterRun&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }
  // Blocks until the first finished frame is reported; false if the writer ended first.
  bool AwaitFirstFrame() {
    while (text_.find('\n') == std::string::npos)
      if (!ReadSome()) return false;
    return true;
  }
  // The wait status; everything the writer reported is read by then.
  int Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
      while (ReadSome()) {
      }
    }
    return status_;
  }
  // The last frame reported in full, -1 for none.
  int LastFrame() const {
    const size_t end = text_.rfind('\n');
    if (end == std::string::npos) return -1;
    const size_t begin = text_.rfind('\n', end - 1);
    const size_t start = begin == std::string::npos ? 0 : begin + 1;
    return std::stoi(text_.substr(start, end - start));
  }

 private:
  bool ReadSome() {
    char buffer[4096];
    ssize_t n;
    do n = ::read(out_, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    text_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = 0;
  std::string text_;
};

// "run/frame/i" of an event, from its body.
std::string Key(const nlohmann::json& body) {
  return std::to_string(body.value("run", -1)) + "/" + std::to_string(body.value("frame", -1)) +
         "/" + std::to_string(body.value("i", -1));
}

// What the collector received: the event each id named, and how often each id came.
struct Received {
  std::mutex mutex;
  std::map<std::string, std::string> keyOfId;
  std::map<std::string, int> copies;
  int conflicts = 0;  // an id that came back naming another event
  int batches = 0;
};

TEST(OutboxCrashTest, KilledRecorderLosesNoFinishedFrameAndKeepsItsIds) {
  test_support::TempDir dir("pathlet-outbox-crash");
  Received received;
  net_test::LoopbackServer collector;
  collector.routes().Post("/batch", [&](const httplib::Request& request, httplib::Response& reply) {
    const nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
    std::lock_guard lock(received.mutex);
    ++received.batches;
    for (const nlohmann::json& event : batch.value("events", nlohmann::json::array())) {
      const std::string id = event.value("id", "");
      const std::string key = Key(event["body"]);
      auto [it, fresh] = received.keyOfId.emplace(id, key);
      if (!fresh && it->second != key) ++received.conflicts;
      ++received.copies[id];
    }
    reply.status = 200;
  });
  collector.Start();

  std::mt19937 rng(2024);
  std::map<int, int> lastFrame;  // run -> last frame it finished
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    {
      WriterRun writer(dir.path(), collector.Url("/batch"), run);
      ASSERT_TRUE(writer.started());
      // Mostly kill while frames and uploads run; sometimes while the writer is still opening.
      if (rng() % 6 != 0) {
        ASSERT_TRUE(writer.AwaitFirstFrame()) << "writer ended on its own";
      }
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30'000));
      const int status = writer.Kill();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
      lastFrame[run] = writer.LastFrame();
    }
    LogCapture log;
    AnalyticsOutbox check(dir.path());
    ASSERT_TRUE(check.onFile());
    ASSERT_EQ(log.CountErrors(), 0) << log.lines().front().text;
  }
  collector.Stop();

  AnalyticsOutbox outbox(dir.path());
  EXPECT_EQ(outbox.Dropped(), 0u) << "the writer outran its uploads; the check below needs all";
  std::map<std::string, std::string> keyOfId = received.keyOfId;
  for (const auto& event : outbox.Peek(AnalyticsOutbox::MaxEvents).events) {
    const std::string key = Key(nlohmann::json::parse(event->body));
    auto [it, fresh] = keyOfId.emplace(event->id, key);
    EXPECT_EQ(it->second, key) << event->id << " names two events";
  }
  std::set<std::string> keys;
  for (const auto& [id, key] : keyOfId)
    EXPECT_TRUE(keys.insert(key).second) << key << " got two ids";
  int expected = 0;
  for (const auto& [run, last] : lastFrame)
    for (int frame = 0; frame <= last; ++frame)
      for (int i = 0; i < kEventsPerFrame; ++i, ++expected)
        ASSERT_TRUE(
            keys.count(std::to_string(run) + "/" + std::to_string(frame) + "/" + std::to_string(i)))
            << "lost: run " << run << " frame " << frame << " event " << i;
  EXPECT_EQ(received.conflicts, 0);
  int resent = 0;
  for (const auto& [id, copies] : received.copies) resent += copies > 1 ? 1 : 0;
  EXPECT_GT(received.batches, 0);
  RecordProperty("events_expected", expected);
  RecordProperty("batches_received", received.batches);
  RecordProperty("ids_received_twice", resent);
  RecordProperty("left_in_outbox", static_cast<int>(outbox.Waiting()));
}

}  // namespace
}  // namespace engine
