// Kills a process that is busy writing the store and checks what a restart finds.
//
// SIGKILL only lands between system calls, so the writer's rename() is all or nothing: a restart
// sees the old file (perhaps beside a half-written temp file) or the new one. Between the rename
// that keeps the old file as the previous generation and the one that puts the new file in its
// place there is no store file, and the restart reads the previous generation. The directory
// fsync guards against power loss, which a kill cannot show.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/TempDir.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Store.h"
#include "platform/core/internal/StoreFormat.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t, std::less<>>;

// What tools/store_writer leaves after finishing frames 0..n in order.
Values ExpectedAfterFrame(int32_t n) {
  Values values;
  if (n < 0) return values;
  values["frame"] = n;
  values["a"] = n * 3;
  values["odd \"key\"\n="] = -n;
  for (int i = 0; i < 40; ++i) values["pad" + std::to_string(i)] = n * 41 + i;
  for (int32_t slot = 0; slot < 7 && slot <= n; ++slot)
    values["k" + std::to_string(slot)] = n - (n - slot) % 7;  // the last frame in that slot
  return values;
}

// The previous generation as it lies on disk: whole, or std::nullopt when it is not there.
std::optional<Values> PreviousGeneration(const fs::path& dir, std::string& problem) {
  std::ifstream in(dir / "prefs.store.prev", std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  StoreParse parsed = ParseStore("pathlet-store 1", bytes);
  problem = parsed.problem;
  return std::move(parsed.values);
}

struct CrashDir : test_support::TempDir {
  CrashDir() : test_support::TempDir("pathlet-store-crash") {}
};

constexpr const char* kWriterApp = "pathlet";  // as the writer tags its file

// The writer process and the pipe it reports finished frames on. Killed when it goes out of scope.
class Writer {
 public:
  explicit Writer(const fs::path& dir, bool frameEnd = false) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = PATHLET_STORE_WRITER;
    std::string dirArg = dir.string();
    std::string frameEndArg = "--frame-end";
    char* argv[] = {program.data(), dirArg.data(), frameEnd ? frameEndArg.data() : nullptr,
                    nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    fd_ = fds[0];
  }
  ~Writer() {
    Kill();
    if (fd_ >= 0) ::close(fd_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool Started() const { return pid_ > 0 && fd_ >= 0; }

  // Blocks until one more frame is reported; false once the writer is gone.
  bool WaitForReport() {
    const size_t before = reports_;
    while (reports_ == before)
      if (!ReadSome()) return false;
    return true;
  }

  // Returns how the writer ended; every report it made is read afterwards.
  int Kill() {
    if (pid_ <= 0) return status_;
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    while (ReadSome()) {
    }
    return status_;
  }

  std::optional<int32_t> LastReported() const { return last_; }

 private:
  bool ReadSome() {
    char buffer[4096];
    ssize_t n;
    do {
      n = ::read(fd_, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        pending_ += buffer[i];
        continue;
      }
      last_ = std::stoi(pending_);
      pending_.clear();
      ++reports_;
    }
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  int status_ = 0;
  std::string pending_;
  size_t reports_ = 0;
  std::optional<int32_t> last_;
};

TEST(StoreCrashTest, KilledWriterLeavesExactlyOneWholeFrame) {
  CrashDir dir;
  std::mt19937 rng(12345);
  int32_t onDisk = -1;  // the frame the previous restart found
  int midWrite = 0;
  int betweenRenamesKills = 0;
  for (int run = 0; run < 200; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Writer writer(dir.path());
    ASSERT_TRUE(writer.Started());
    // Mostly kill in the steady loop; sometimes while the writer is still starting up.
    if (rng() % 8 != 0) {
      ASSERT_TRUE(writer.WaitForReport()) << "writer ended on its own";
    }
    const int delayUs = rng() % 5 == 0 ? 0 : static_cast<int>(rng() % 20'000);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    const int status = writer.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended on its own, status " << status;

    // The frame after the last report may have reached its rename before the kill; no later one.
    const int32_t floor = writer.LastReported().value_or(onDisk);
    const bool hasStoreFile = fs::exists(dir.path() / "prefs.store");
    std::string previousProblem;
    const std::optional<Values> previous = PreviousGeneration(dir.path(), previousProblem);
    const bool betweenRenames = !hasStoreFile && previous;
    LogCapture log;
    KeyValueStore store(dir.path(), kWriterApp);
    store.Open();
    ASSERT_EQ(log.CountErrors(), 0) << log.lines().front().text;
    midWrite += log.Contains("unfinished write") ? 1 : 0;
    const int32_t frame = store.GetInt("frame", -1);
    ASSERT_TRUE(frame == floor || frame == floor + 1)
        << "found frame " << frame << ", last reported " << floor;
    ASSERT_EQ(store.Values(), ExpectedAfterFrame(frame)) << "a mix of frames";
    // The previous generation is whole and one frame older than the store file, or, with no
    // store file, is what the store read; only a store of one frame has none.
    if (hasStoreFile) {
      ASSERT_EQ(previous.has_value(), frame > 0) << "frame " << frame;
    }
    if (previous) {
      ASSERT_EQ(previousProblem, "");
      ASSERT_EQ(*previous, ExpectedAfterFrame(betweenRenames ? frame : frame - 1));
    }
    betweenRenamesKills += betweenRenames ? 1 : 0;
    onDisk = frame;
  }
  RecordProperty("killed_mid_write", midWrite);
  RecordProperty("killed_between_renames", betweenRenamesKills);
  RecordProperty("frames", onDisk + 1);
}

// The runtime's way: each frame is handed to the writer thread and reported at once, so the kill
// mostly lands while the thread is writing, and frames not yet started were replaced by newer
// ones. The file still holds one whole frame, no older than the last restart found and no newer
// than the last handed over; the previous generation is a whole older frame.
TEST(StoreCrashTest, KilledWhileTheWriterThreadIsBusyLeavesOneWholeFrame) {
  CrashDir dir;
  std::mt19937 rng(54321);
  int32_t onDisk = -1;
  for (int run = 0; run < 100; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Writer writer(dir.path(), true);
    ASSERT_TRUE(writer.Started());
    ASSERT_TRUE(writer.WaitForReport()) << "writer ended on its own";
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20'000));
    const int status = writer.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended on its own, status " << status;

    const int32_t newest = *writer.LastReported();
    const bool hasStoreFile = fs::exists(dir.path() / "prefs.store");
    std::string previousProblem;
    const std::optional<Values> previous = PreviousGeneration(dir.path(), previousProblem);
    LogCapture log;
    KeyValueStore store(dir.path(), kWriterApp);
    store.Open();
    ASSERT_EQ(log.CountErrors(), 0) << log.lines().front().text;
    const int32_t frame = store.GetInt("frame", -1);
    ASSERT_TRUE(frame >= onDisk && frame <= newest + 1)
        << "found frame " << frame << ", restart before found " << onDisk << ", last reported "
        << newest;
    ASSERT_EQ(store.Values(), ExpectedAfterFrame(frame)) << "a mix of frames";
    if (previous && hasStoreFile) {
      ASSERT_EQ(previousProblem, "");
      const int32_t older = previous->contains("frame") ? previous->at("frame") : -1;
      ASSERT_LT(older, frame);
      ASSERT_EQ(*previous, ExpectedAfterFrame(older)) << "a mix of frames in the previous one";
    }
    onDisk = frame;
  }
  RecordProperty("frames", onDisk + 1);
}

}  // namespace
}  // namespace engine
