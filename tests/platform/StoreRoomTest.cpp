// The store on a full disk: it asks what can give way for room and tries again at once. The full
// disk is /dev/full, reached through the store's temporary file: every write to it fails with
// ENOSPC, as on a disk with no free block.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/DiskRoom.h"
#include "platform/core/Log.h"
#include "platform/core/Store.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test_support::PrintTo;  // the cases print by name

struct RoomCase {
  const char* name;
  const char* tempTarget;  // where the store's temporary file leads
  bool offerFrees;         // the offer removes that link (the room it frees)
  bool written;
  int asked;         // how often the offer is asked
  const char* line;  // a failure line with this text, or none
};

const RoomCase kRoomCases[] = {
    {"RoomIsMadeAndTheWriteTriedAgain", "/dev/full", true, true, 1, nullptr},
    {"NothingGivesWay", "/dev/full", false, false, 1, "the folder is too small for the store"},
    {"AnotherFailureAsksForNothing", "/nonexistent-folder/prefs.store.tmp", true, false, 0,
     "cannot write"},
};

class StoreRoomTest : public testing::TestWithParam<RoomCase> {};

TEST_P(StoreRoomTest, AFullDiskMakesRoomBeforeTheStoreGivesUp) {
  const RoomCase& c = GetParam();
  test_support::TempDir dir("pathlet-store-room");
  const fs::path temp = dir.path() / "prefs.store.tmp";
  int asked = 0;
  const DiskRoom::Offer offer = DiskRoom::OfferRoom([&] {
    ++asked;
    if (!c.offerFrees) return false;
    fs::remove(temp);
    return true;
  });
  KeyValueStore store(dir.path(), "pathlet");
  store.Open();
  fs::create_symlink(c.tempTarget, temp);
  store.SetInt("CurrentLevelNumber", 9);
  LogCapture log;
  Log::SetEnabled(false);
  const std::uint64_t writesBefore = DiskRoom::Written();
  store.SetWaitsForWrites(true);
  const bool flushed = store.FlushWhenDue(0);
  Log::SetEnabled(true);

  EXPECT_EQ(flushed, c.written) << "in the frame that found the disk full";
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(DiskRoom::Written() - writesBefore, c.written ? 1u : 0u);
  if (c.line == nullptr) {
    EXPECT_EQ(log.CountErrors(), 0);
  } else {
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains(c.line)) << log.lines().front().text;
  }
  fs::remove(temp);
  KeyValueStore reopened(dir.path(), "pathlet");
  reopened.Open();
  EXPECT_EQ(reopened.GetInt("CurrentLevelNumber", 0), c.written ? 9 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreRoomTest, testing::ValuesIn(kRoomCases),
                         test_support::ByName());

}  // namespace
}  // namespace engine
