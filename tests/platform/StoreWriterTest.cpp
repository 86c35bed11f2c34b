// The store's writer thread: the frame hands its values over and goes on, the writes keep their
// order, a snapshot not yet started gives way to a newer one, and whatever waits for the disk
// (Flush, pause, the destructor) finds the last frame's values there.

#include "platform/core/internal/StoreWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Store.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr const char* kThreadedStoreApp = "pathlet";

struct WriterTestDir : test_support::TempDir {
  WriterTestDir() : test_support::TempDir("pathlet-store-writer") {}
};

int32_t ReadBack(const fs::path& dir, std::string_view key) {
  KeyValueStore reopened(dir, kThreadedStoreApp);
  reopened.Open();
  return reopened.GetInt(key, -1);
}

// A write function that holds each write until the test lets it go, recording what it wrote.
struct GatedWrites {
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  int released = 0;
  std::vector<int32_t> written;  // the value of "v" in each write, in order

  StoreWriter::WriteFunction Function() {
    return [this](const StoreValues& values, StoreWriter::Outcome&) {
      std::unique_lock lock(mutex);
      const int mine = started++;
      changed.notify_all();
      changed.wait(lock, [&] { return released > mine; });
      written.push_back(values.at("v"));
      return true;
    };
  }
  void WaitStarted(int count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started >= count; });
  }
  void ReleaseAll() {
    std::lock_guard lock(mutex);
    released = 1 << 20;
    changed.notify_all();
  }
};

TEST(StoreWriterTest, SnapshotsWaitingBehindABusyWriteGiveWayToTheNewest) {
  GatedWrites gate;
  StoreWriter writer(gate.Function());
  writer.Submit({{"v", 1}});
  gate.WaitStarted(1);  // the first write is under way and cannot be replaced
  for (int32_t v = 2; v <= 5; ++v) writer.Submit({{"v", v}});
  EXPECT_TRUE(writer.Busy());
  gate.ReleaseAll();
  writer.Wait();
  EXPECT_FALSE(writer.Busy());
  EXPECT_EQ(gate.written, (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(writer.TakeOutcomes().size(), 2u);
  EXPECT_TRUE(writer.TakeOutcomes().empty()) << "each outcome is taken once";
}

TEST(StoreWriterTest, TheWriterEndsOnlyAfterItsLastSnapshotIsWritten) {
  GatedWrites gate;
  {
    StoreWriter writer(gate.Function());
    writer.Submit({{"v", 1}});
    gate.WaitStarted(1);
    writer.Submit({{"v", 2}});
    gate.ReleaseAll();
  }
  EXPECT_EQ(gate.written, (std::vector<int32_t>{1, 2}));
}

// Each way of ending a run of frames must leave the last frame's values in the file.
struct StoreEnding {
  const char* name;
  void (*end)(std::optional<KeyValueStore>& store);
};

TEST(StoreWriterTest, TheFileEndsWithTheLastFramesValues) {
  const StoreEnding endings[] = {
      {"Flush", [](std::optional<KeyValueStore>& s) { EXPECT_TRUE(s->Flush()); }},
      {"WaitForWrites", [](std::optional<KeyValueStore>& s) { s->WaitForWrites(); }},
      {"destructor", [](std::optional<KeyValueStore>& s) { s.reset(); }},
  };
  for (const StoreEnding& ending : endings) {
    SCOPED_TRACE(ending.name);
    WriterTestDir dir;
    std::optional<KeyValueStore> store;
    store.emplace(dir.path(), kThreadedStoreApp);
    store->Open();
    for (int32_t frame = 0; frame < 50; ++frame) {
      store->SetInt("frame", frame);
      EXPECT_TRUE(store->FlushWhenDue(frame / 60.0));
    }
    ending.end(store);
    EXPECT_EQ(ReadBack(dir.path(), "frame"), 49);
  }
}

TEST(StoreWriterTest, AFailedWriteIsReportedOnceByTheFrameThatNextLooks) {
  WriterTestDir dir;
  KeyValueStore store(dir.path() / "data", kThreadedStoreApp);
  store.Open();
  int notices = 0;
  store.SetFileObserver([&] { ++notices; });
  // A file where the folder should be: every write fails until it is gone.
  fs::remove_all(dir.path() / "data");
  { std::ofstream(dir.path() / "data") << "x"; }
  LogCapture log;
  store.SetInt("a", 1);
  EXPECT_TRUE(store.FlushWhenDue(0)) << "the frame does not wait to learn of the failure";
  store.WaitForWrites();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(store.Dirty());
  for (int frame = 1; frame < 10; ++frame) {
    store.SetInt("a", frame);
    EXPECT_FALSE(store.FlushWhenDue(frame)) << "waiting out the minute";
  }
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_EQ(notices, 0);
  fs::remove(dir.path() / "data");
  fs::create_directories(dir.path() / "data");
  store.FlushWhenDue(KeyValueStore::RetrySeconds);
  store.WaitForWrites();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_EQ(notices, 1) << "the file observer hears of the write on this thread, after it";
  EXPECT_EQ(ReadBack(dir.path() / "data", "a"), 9);
}

}  // namespace
}  // namespace engine
