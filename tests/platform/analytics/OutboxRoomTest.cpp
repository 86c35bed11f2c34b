// The outbox giving way on a full disk: what it drops is counted, what it keeps keeps its ids,
// and it comes back on file once the store has written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/core/DiskRoom.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> WaitingIds(const AnalyticsOutbox& outbox) {
  std::vector<std::string> ids;
  for (const auto& event : outbox.Peek(AnalyticsOutbox::MaxEvents).events) ids.push_back(event->id);
  return ids;
}

void RecordTicks(AnalyticsOutbox& outbox, int count) {
  for (int i = 0; i < count; ++i) outbox.Record("app", "tick", {{"i", i}});
  outbox.Commit();
}

bool AnyOutboxFile(const fs::path& dir) {
  for (const char* name : {"analytics.db", "analytics.db-wal", "analytics.db-shm"})
    if (fs::exists(dir / name)) return true;
  return false;
}

TEST(OutboxGiveWayTest, DropsTheOldestHalfCountedAndRemovesItsFiles) {
  test_support::TempDir dir("pathlet-outbox-room");
  AnalyticsOutbox outbox(dir.path());
  RecordTicks(outbox, 9);
  const std::vector<std::string> before = WaitingIds(outbox);
  LogCapture log;
  Log::SetEnabled(false);
  ASSERT_TRUE(outbox.GiveWay());
  Log::SetEnabled(true);
  EXPECT_FALSE(outbox.onFile());
  EXPECT_FALSE(AnyOutboxFile(dir.path())) << "every byte it held is free again";
  EXPECT_EQ(outbox.Dropped(), 5u);
  EXPECT_EQ(outbox.Peek(10).dropped, 5u) << "the count goes with the next batch";
  EXPECT_EQ(WaitingIds(outbox), std::vector<std::string>(before.begin() + 5, before.end()));
  ASSERT_EQ(log.CountErrors(), 1) << "said with the log switched off too";
  EXPECT_TRUE(log.Contains("dropped the oldest 5 of 9 waiting events"));
  EXPECT_FALSE(outbox.GiveWay()) << "nothing left to give";

  // Events of this run wait in memory until the store has written; none is on file before.
  RecordTicks(outbox, 2);
  EXPECT_FALSE(AnyOutboxFile(dir.path()));
  DiskRoom::NoteWritten();
  RecordTicks(outbox, 1);
  ASSERT_TRUE(outbox.onFile()) << "back on file after the store's write";
  const std::vector<std::string> kept = WaitingIds(outbox);
  ASSERT_EQ(kept.size(), 7u);

  // The new file holds the same events under the same ids, the drop count, and a counter past
  // every id handed out.
  RecordTicks(outbox, 1);
  const std::vector<std::string> all = WaitingIds(outbox);
  AnalyticsOutbox reopened(dir.path());
  EXPECT_EQ(WaitingIds(reopened), all);
  EXPECT_EQ(reopened.Dropped(), 5u);
  for (const std::string& id : before) EXPECT_NE(id, all.back()) << "an id handed out twice";
}

TEST(OutboxGiveWayTest, GivingWayAgainAfterComingBackKeepsTheEventsInMemoryForTheRun) {
  test_support::TempDir dir("pathlet-outbox-room");
  AnalyticsOutbox outbox(dir.path());
  RecordTicks(outbox, 4);
  LogCapture log;
  ASSERT_TRUE(outbox.GiveWay());
  DiskRoom::NoteWritten();
  RecordTicks(outbox, 1);
  ASSERT_TRUE(outbox.onFile());
  ASSERT_TRUE(outbox.GiveWay());
  EXPECT_TRUE(log.Contains("kept in memory for this run"));
  DiskRoom::NoteWritten();
  RecordTicks(outbox, 1);
  EXPECT_FALSE(outbox.onFile()) << "the disk filled up again: once a run is enough";
  EXPECT_FALSE(AnyOutboxFile(dir.path()));
  EXPECT_EQ(outbox.Dropped(), 2u + 2u);
}

}  // namespace
}  // namespace engine
