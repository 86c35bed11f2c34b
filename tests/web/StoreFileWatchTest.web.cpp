#include "frontends/web/StoreFileWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Store.h"
#include "support/TempDir.h"

// The page copies the data folder to IndexedDB after each write of the store, which it sees as
// the store file being replaced.

namespace {

TEST(StoreFileWatch, SeesEachWriteOfTheStoreAndNothingElse) {
  test_support::TempDir dir("pathlet-store-watch");
  engine::KeyValueStore store(dir.path(), "pathlet");
  store.Open();
  web::StoreFileWatch watch;
  EXPECT_FALSE(watch.Replaced(store.FilePath()));  // the first look only takes note

  store.SetInt("CurrentLevelNumber", 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(watch.Replaced(store.FilePath()));  // the file appeared
  EXPECT_FALSE(watch.Replaced(store.FilePath()));

  store.SetInt("CurrentLevelNumber", 2);  // no change: no write
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(watch.Replaced(store.FilePath()));

  store.SetInt("CurrentLevelNumber", 3);
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(watch.Replaced(store.FilePath()));

  std::filesystem::remove(store.FilePath());
  EXPECT_TRUE(watch.Replaced(store.FilePath()));
}

}  // namespace
