#include "platform/analytics/AnalyticsOutbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/analytics/Sqlite.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Tests declare it ahead of the outbox that uses it, so the outbox is destroyed first.
struct TempDir : test_support::TempDir {
  TempDir() : test_support::TempDir("pathlet-outbox-test") {}
};

// Copies the ids, so they can still be compared after the batch and its outbox are gone.
std::vector<std::string> Ids(const OutboxBatch& batch) {
  std::vector<std::string> ids;
  for (const auto& event : batch.events) ids.push_back(event->id);
  return ids;
}

// Takes the text before the first hyphen, which the tests treat as the install id: "abc-7" gives
// "abc". An id without a hyphen comes back whole, since substr accepts npos as a length.
std::string Prefix(const std::string& id) {
  return id.substr(0, id.find('-'));
}

// Both counters start at 0 in every call, so bodies repeat between calls and only the ids tell
// such events apart.
void RecordFrames(AnalyticsOutbox& outbox, int frames, int perFrame) {
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < perFrame; ++i) outbox.Record("app", "tick", {{"f", f}, {"i", i}});
    outbox.Commit();
  }
}

TEST(AnalyticsOutboxTest, EventsComeBackAfterARestartInOrderWithTheirIds) {
  TempDir dir;
  std::vector<std::string> ids;
  {
    AnalyticsOutbox outbox(dir.path());
    ASSERT_TRUE(outbox.onFile());
    EXPECT_TRUE(outbox.Record("progression", "progression", {{"status", "Start"}, {"level", 3}}));
    EXPECT_TRUE(outbox.Record("revenue", "custom", {{"body", "{\"a\":\"b\"}"}}));
    // Not handed to the uploader before the frame's commit.
    EXPECT_EQ(outbox.Peek(10).events.size(), 0u);
    outbox.Commit();
    ids = Ids(outbox.Peek(10));
  }
  // Starts capturing before the reopening, so errors logged while the file is opened are counted
  // as well.
  LogCapture log;
  AnalyticsOutbox reopened(dir.path());
  const OutboxBatch batch = reopened.Peek(10);
  ASSERT_EQ(batch.events.size(), 2u);
  EXPECT_EQ(Ids(batch), ids);
  EXPECT_EQ(batch.events[0]->service, "progression");
  EXPECT_EQ(batch.events[0]->name, "progression");
  // Compares parsed JSON, so the order of keys in the stored text does not matter.
  EXPECT_EQ(nlohmann::json::parse(batch.events[0]->body),
            (nlohmann::json{{"status", "Start"}, {"level", 3}}));
  EXPECT_EQ(batch.events[1]->service, "revenue");
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST(AnalyticsOutboxTest, DeliveredEventsAreGoneAndIdsAreNeverHandedOutAgain) {
  TempDir dir;
  std::set<std::string> seen;
  std::string install;
  {
    AnalyticsOutbox outbox(dir.path());
    RecordFrames(outbox, 2, 3);
    const OutboxBatch first = outbox.Peek(4);
    for (const std::string& id : Ids(first)) seen.insert(id);
    install = Prefix(first.events[0]->id);
    outbox.Delivered(first);
    EXPECT_EQ(outbox.Waiting(), 2u);
    // Commits the removal before the outbox goes away; the reopened file must then hold 6 - 4 = 2
    // events.
    outbox.Commit();
  }
  AnalyticsOutbox reopened(dir.path());
  ASSERT_EQ(reopened.Waiting(), 2u);
  // The newest row was delivered before the restart: its seq must not come back.
  reopened.Delivered(reopened.Peek(2));
  reopened.Commit();
  RecordFrames(reopened, 1, 3);
  for (const std::string& id : Ids(reopened.Peek(10))) {
    EXPECT_EQ(Prefix(id), install) << "one install id per file";
    // An insert that fails means the id is already in the set, so this checks the new ids against
    // the first batch and against each other.
    EXPECT_TRUE(seen.insert(id).second) << id << " handed out twice";
  }
  TempDir other;
  AnalyticsOutbox elsewhere(other.path());
  RecordFrames(elsewhere, 1, 1);
  EXPECT_NE(Prefix(elsewhere.Peek(1).events[0]->id), install) << "another install, another id";
}

TEST(AnalyticsOutboxTest, TheCapDropsTheOldestAndTheCountTravelsWithTheNextBatch) {
  TempDir dir;
  const int over = 5;
  {
    AnalyticsOutbox outbox(dir.path());
    RecordFrames(outbox, 1, static_cast<int>(AnalyticsOutbox::MaxEvents) - 10);
    // The first frame leaves room for 10 events and this one brings 15, so 5 have to go.
    RecordFrames(outbox, 1, 10 + over);
    EXPECT_EQ(outbox.Waiting(), AnalyticsOutbox::MaxEvents);
    EXPECT_EQ(outbox.Dropped(), static_cast<std::uint64_t>(over));
    const OutboxBatch batch = outbox.Peek(1);
    // Events 0 to 4 of the first frame were dropped, which leaves i = 5 at the front. The exact
    // text works because nlohmann::json writes keys in sorted order and without spaces.
    EXPECT_EQ(batch.events[0]->body, R"({"f":0,"i":5})") << "the oldest went first";
  }
  AnalyticsOutbox reopened(dir.path());
  EXPECT_EQ(reopened.Waiting(), AnalyticsOutbox::MaxEvents);
  const OutboxBatch inFlight = reopened.Peek(100);
  EXPECT_EQ(inFlight.dropped, static_cast<std::uint64_t>(over)) << "the count is kept on file";
  // More drops while that batch is on its way: only what it reported is settled by its answer.
  RecordFrames(reopened, 1, 3);
  // Takes off the 5 drops the batch reported and does not reset the count: 5 + 3 - 5 = 3. Three of
  // its 100 events had already been dropped, so 97 are removed here, which is the - 100 + 3 in the
  // last check.
  reopened.Delivered(inFlight);
  EXPECT_EQ(reopened.Dropped(), 3u);
  reopened.Commit();
  // Opens the file while the previous outbox is still alive, so the numbers come from what Commit
  // wrote and not from that object's memory.
  AnalyticsOutbox again(dir.path());
  EXPECT_EQ(again.Dropped(), 3u);
  // The three drops came out of the batch in flight; the three new events are still waiting.
  EXPECT_EQ(again.Waiting(), AnalyticsOutbox::MaxEvents - 100 + 3);
}

TEST(AnalyticsOutboxTest, EventsThatCannotBeRecordedAreRefusedWithAnErrorLine) {
  AnalyticsOutbox outbox(std::nullopt);
  // The string alone is as long as the limit; the key, quotes and braces around it push the body
  // over.
  const std::string huge(AnalyticsOutbox::MaxBodyBytes, 'x');
  const struct {
    std::string service, name;
    nlohmann::json body;
  } cases[] = {{"ads", "show", {}},
               {"app", "", {}},
               {"app", std::string(129, 'n'), {}},
               {"app", "big", {{"text", huge}}}};
  for (const auto& c : cases) {
    // A new capture for each case makes the expected count 1 every time, not a running total.
    LogCapture log;
    EXPECT_FALSE(outbox.Record(c.service, c.name, c.body)) << c.service << "/" << c.name.size();
    EXPECT_EQ(log.CountErrors(), 1);
  }
  // Commits first, so an event that was recorded despite the refusal could not stay hidden as
  // uncommitted.
  outbox.Commit();
  EXPECT_EQ(outbox.Waiting(), 0u);
}

using test_support::PrintTo;  // the cases print by name

// A file that is not a database, one over the size bound, and a data folder that cannot exist (a
// file is in its place).
struct BrokenCase {
  std::string name;
  std::function<fs::path(const fs::path&)> prepare;  // returns the data directory
  std::string expected;
  bool onFile;  // a new outbox in place of the old file, or the events in memory
};

class AnalyticsOutboxBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// The game's default: showLogs off, which silences every line but failures.
struct LogSwitchedOff {
  bool wasEnabled = Log::IsEnabled();
  LogSwitchedOff() { Log::SetEnabled(false); }
  ~LogSwitchedOff() { Log::SetEnabled(wasEnabled); }
  LogSwitchedOff(const LogSwitchedOff&) = delete;
  LogSwitchedOff& operator=(const LogSwitchedOff&) = delete;
};

TEST_P(AnalyticsOutboxBrokenTest, CostsOneErrorLineAndKeepsTheEvents) {
  TempDir dir;
  const fs::path data = GetParam().prepare(dir.path());
  std::set<std::string> ids;
  {
    LogSwitchedOff off;
    LogCapture log;
    AnalyticsOutbox outbox(data);
    EXPECT_EQ(outbox.onFile(), GetParam().onFile);
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains(GetParam().expected)) << log.lines().front().text;
    RecordFrames(outbox, 3, 2);
    EXPECT_EQ(outbox.Waiting(), 6u);
    for (const std::string& id : Ids(outbox.Peek(10))) ids.insert(id);
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(log.CountErrors(), 1) << "no line per frame";
  }
  if (!GetParam().onFile) {
    LogSwitchedOff off;
    LogCapture log;
    AnalyticsOutbox again(data);
    EXPECT_EQ(log.CountErrors(), 1) << "the next run's outbox says so again";
    return;
  }
  EXPECT_TRUE(fs::exists(data / "analytics.db.damaged-1")) << "kept for a human to look at";
  LogCapture log;
  AnalyticsOutbox reopened(data);
  EXPECT_EQ(log.CountErrors(), 0) << "the next start finds a sound file";
  std::vector<std::string> again = Ids(reopened.Peek(10));
  EXPECT_EQ(std::set<std::string>(again.begin(), again.end()), ids);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsOutboxBrokenTest,
    ::testing::Values(BrokenCase{"NotADatabase",
                                 [](const fs::path& dir) {
                                   std::ofstream(dir / AnalyticsOutbox::FileName)
                                       << std::string(4096, 'z');
                                   return dir;
                                 },
                                 "is damaged", true},
                      BrokenCase{"OverTheSizeBound",
                                 [](const fs::path& dir) {
                                   std::ofstream(dir / AnalyticsOutbox::FileName) << "x";
                                   // Sparse: the size is what counts, not the bytes.
                                   fs::resize_file(dir / AnalyticsOutbox::FileName,
                                                   AnalyticsOutbox::MaxFileBytes + 1);
                                   return dir;
                                 },
                                 "over 67108864", true},
                      BrokenCase{"FolderIsAFile",
                                 [](const fs::path& dir) {
                                   std::ofstream(dir / "data") << "x";
                                   return dir / "data";
                                 },
                                 "cannot open", false}),
    test_support::ByName());

// Rows written into the file behind the outbox's back, as damage or tampering would leave them.
void WriteRows(const fs::path& dir, const std::vector<std::string>& bodies) {
  { AnalyticsOutbox make(dir); }
  std::string error;
  SqliteDb db = OpenSqlite(dir / AnalyticsOutbox::FileName, false, error);
  ASSERT_TRUE(db) << error;
  SqliteStatement insert =
      PrepareSql(db.get(), "INSERT INTO events(service, name, body) VALUES('app', 'e', ?1)", error);
  ASSERT_TRUE(ExecSql(db.get(), "BEGIN", error)) << error;
  for (const std::string& body : bodies) {
    BindText(insert.get(), 1, body);
    ASSERT_TRUE(StepDone(db.get(), insert.get(), error)) << error;
  }
  ASSERT_TRUE(ExecSql(db.get(), "COMMIT", error)) << error;
}

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// Each body on file that breaks the limits is deleted and counted, never parsed unbounded; the
// sound rows on either side of it come back.
TEST(AnalyticsOutboxTest, RowsOnFileThatBreakTheBodyLimitsAreDroppedAndCounted) {
  TempDir dir;
  const std::vector<std::string> bodies = {
      R"({"ok":1})",
      Nested(60'000),  // the stack's end, 120 KB
      Nested(33),      // one level too deep, small
      "{\"text\":\"" + std::string(AnalyticsOutbox::MaxBodyBytes, 'x') + "\"}",  // too large
      "{not json",
      R"({"ok":2})"};
  WriteRows(dir.path(), bodies);
  {
    AnalyticsOutbox outbox(dir.path());
    ASSERT_TRUE(outbox.onFile());
    const OutboxBatch batch = outbox.Peek(10);
    ASSERT_EQ(batch.events.size(), 2u);
    EXPECT_EQ(batch.events[0]->body, R"({"ok":1})");
    EXPECT_EQ(batch.events[1]->body, R"({"ok":2})");
    EXPECT_EQ(batch.dropped, 4u);
  }
  AnalyticsOutbox reopened(dir.path());
  EXPECT_EQ(reopened.Waiting(), 2u) << "the broken rows were deleted";
  EXPECT_EQ(reopened.Dropped(), 4u) << "counted once, and kept on file";
}

TEST(AnalyticsOutboxTest, OpeningReadsOnlyTheNewestRowsTheCapAllowsAndCountsTheRest) {
  TempDir dir;
  std::vector<std::string> bodies;
  for (int i = 0; i < 1'200; ++i) bodies.push_back("{\"n\":" + std::to_string(i) + "}");
  WriteRows(dir.path(), bodies);
  {
    AnalyticsOutbox outbox(dir.path(), 1'000);
    ASSERT_EQ(outbox.Waiting(), 1'000u);
    EXPECT_EQ(outbox.Dropped(), 200u);
    EXPECT_EQ(outbox.Peek(1).events[0]->body, R"({"n":200})") << "the oldest went";
  }
  AnalyticsOutbox reopened(dir.path(), 1'000);
  EXPECT_EQ(reopened.Waiting(), 1'000u);
  EXPECT_EQ(reopened.Dropped(), 200u);
}

TEST(AnalyticsOutboxTest, AValueNestedDeeperThanTheLimitIsNotRecorded) {
  AnalyticsOutbox outbox(std::nullopt);
  nlohmann::json deep = 1;
  for (int i = 0; i < 33; ++i) deep = nlohmann::json::array({deep});
  nlohmann::json limit = 1;
  for (int i = 0; i < 32; ++i) limit = nlohmann::json::array({limit});
  LogCapture log;
  EXPECT_FALSE(outbox.Record("app", "deep", deep));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(outbox.Record("app", "deep", limit));
}

// The log grows with every commit; a checkpoint lets the next commit start it afresh, cut back.
TEST(AnalyticsOutboxTest, ACheckpointKeepsTheLogSmall) {
  TempDir dir;
  AnalyticsOutbox outbox(dir.path());
  RecordFrames(outbox, 500, 4);
  const fs::path wal = dir.path() / "analytics.db-wal";
  ASSERT_GT(fs::file_size(wal), 256u * 1024) << "the log holds every frame's commit";
  std::string error;
  ASSERT_TRUE(CheckpointWal(outbox.file(), error)) << error;
  RecordFrames(outbox, 1, 1);
  EXPECT_LE(fs::file_size(wal), 64u * 1024);
}

TEST(AnalyticsOutboxTest, ALogPastAMegabyteAsksForACheckpointAtOnce) {
  TempDir dir;
  AnalyticsOutbox outbox(dir.path());
  int frames = 0;
  while (!outbox.LogWantsCheckpoint() && frames < 5000) {
    RecordFrames(outbox, 1, 4);
    ++frames;
  }
  ASSERT_TRUE(outbox.LogWantsCheckpoint()) << "no request after " << frames << " frames";
  EXPECT_GE(fs::file_size(dir.path() / "analytics.db-wal"), 1u << 20);
  std::string error;
  ASSERT_TRUE(CheckpointWal(outbox.file(), error)) << error;
  RecordFrames(outbox, 1, 1);
  EXPECT_FALSE(outbox.LogWantsCheckpoint()) << "the log starts again after a checkpoint";
}

}  // namespace
}  // namespace engine
