/*
 * Tests the queue that keeps analytics events on file until they are uploaded. Record adds an
 * event, Commit ends the frame and lets Peek hand its events out, and Delivered removes a batch
 * that has arrived. Three tests write in an inner scope, so that the outbox is destroyed, and open
 * the same folder again to see what the file kept. The others cover events that are refused and
 * the fallback to memory when the file cannot be used.
 */
#include "platform/analytics/AnalyticsOutbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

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

// A file that is not a database, and a data folder that cannot exist (a file is in its place).
struct BrokenCase {
  std::string name;
  std::function<fs::path(const fs::path&)> prepare;  // returns the data directory
  // A fragment of the error line that tells the two causes apart.
  std::string expected;
};

class AnalyticsOutboxBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AnalyticsOutboxBrokenTest, KeepsEventsInMemoryAfterOneErrorLine) {
  TempDir dir;
  const fs::path data = GetParam().prepare(dir.path());
  LogCapture log;
  AnalyticsOutbox outbox(data);
  EXPECT_FALSE(outbox.onFile());
  ASSERT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains(GetParam().expected)) << log.lines().front().text;
  EXPECT_TRUE(log.Contains("kept in memory"));
  RecordFrames(outbox, 3, 2);
  EXPECT_EQ(outbox.Waiting(), 6u);
  std::set<std::string> ids;
  for (const std::string& id : Ids(outbox.Peek(10))) ids.insert(id);
  EXPECT_EQ(ids.size(), 6u);
  // The capture has been running since before the outbox was opened, so the three commits must not
  // have added to the one line from opening.
  EXPECT_EQ(log.CountErrors(), 1) << "no line per frame";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsOutboxBrokenTest,
    ::testing::Values(BrokenCase{"NotADatabase",
                                 [](const fs::path& dir) {
                                   // The temporary stream is destroyed at the end of the
                                   // statement, so the bytes are written and the file closed
                                   // before the outbox opens it.
                                   std::ofstream(dir / AnalyticsOutbox::FileName)
                                       << std::string(4096, 'z');
                                   return dir;
                                 },
                                 "(damaged)"},
                      BrokenCase{"FolderIsAFile",
                                 [](const fs::path& dir) {
                                   std::ofstream(dir / "data") << "x";
                                   // Returns the path of a regular file as the data folder, so no
                                   // database file can be created inside it.
                                   return dir / "data";
                                 },
                                 "cannot open"}),
    test_support::ByName());

}  // namespace
}  // namespace engine
