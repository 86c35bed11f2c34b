#include "platform/core/Store.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include "support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Crc32.h"
#include "platform/core/Log.h"
#include "platform/core/internal/StoreFormat.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t, std::less<>>;

// The game's own name, so that these are the files the game writes.
constexpr const char* kApp = "pathlet";

struct TempDir : test_support::TempDir {
  TempDir() : test_support::TempDir("pathlet-store-test") {}
};

std::string ReadBytes(const fs::path& path) {
  // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
  // string, not a failure.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  // The stream closes on return, so the bytes are in the file before a store opens it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted to compare with a literal
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ErrorText(const LogCapture& log) {
  std::string text;
  for (const auto& line : log.lines()) text += line.text + "\n";
  return text;
}

// Keys that would break any format that does not escape them.
const Values& OddValues() {
  // One static map serves all callers, which lets an iterator from one OddValues().find() be
  // compared with a later OddValues().end(). The key with a NUL needs its length of 10 spelled
  // out, or it would end after "nul".
  static const Values values = {
      {"", 1},
      {" ", 2},
      {"a=b", 3},
      {"line\nbreak\r\n", 4},
      {"quote\"d\"", 5},
      {"back\\slash", 6},
      {"tab\t\x01\x1f\x7f", 7},
      {std::string("nul\0inside", 10), 8},
      {"caf\xc3\xa9 \xf0\x9f\x8e\xae", 9},
      {"{\"k\":\"x\",\"v\":1,\"crc\":\"00000000\"}", 10},
      {",\"crc\":\"00000000\"}", 11},
      {"pathlet-store 1", 12},
      {"level.3.stars", 0},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"minus one", -1},
  };
  return values;
}

TEST(StoreTest, RoundTripsOddKeysAcrossReopen) {
  TempDir dir;
  LogCapture log;
  {
    // The "data" folder does not exist yet, so this also covers its creation.
    KeyValueStore store(dir.path() / "data", kApp);
    store.Open();
    for (const auto& [key, value] : OddValues()) store.SetInt(key, value);
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(store.FilePath(), dir.path() / "data" / "prefs.store");
  }
  // The exact listing also shows that no temp file stays behind after a successful Flush.
  EXPECT_EQ(Listing(dir.path() / "data"), std::vector<std::string>{"prefs.store"});
  KeyValueStore reopened(dir.path() / "data", kApp);
  reopened.Open();
  EXPECT_EQ(reopened.Values(), OddValues());
  EXPECT_FALSE(reopened.Dirty());
  EXPECT_EQ(log.CountErrors(), 0) << ErrorText(log);
}

TEST(StoreTest, DefaultsAndDeletesSurviveReopen) {
  TempDir dir;
  KeyValueStore store(dir.path(), kApp);
  store.Open();
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", -7), -7);
  EXPECT_FALSE(store.HasKey("missing"));
  // Reading a missing key with a default neither stores the default nor marks the store as
  // changed.
  EXPECT_FALSE(store.Dirty());

  store.SetInt("keep", 0);
  store.SetInt("drop", 5);
  EXPECT_TRUE(store.HasKey("keep"));
  EXPECT_EQ(store.GetInt("keep", 9), 0);  // a stored zero is not a missing key
  store.DeleteKey("drop");
  EXPECT_FALSE(store.HasKey("drop"));
  EXPECT_EQ(store.GetInt("drop", 3), 3);
  ASSERT_TRUE(store.Flush());
  {
    KeyValueStore reopened(dir.path(), kApp);
    reopened.Open();
    EXPECT_EQ(reopened.Values(), (Values{{"keep", 0}}));
    // Emptying the store is a change like any other, so this Flush must replace the file that
    // still holds "keep".
    reopened.DeleteAll();
    EXPECT_TRUE(reopened.Values().empty());
    ASSERT_TRUE(reopened.Flush());
  }
  LogCapture log;
  KeyValueStore emptied(dir.path(), kApp);
  emptied.Open();
  EXPECT_TRUE(emptied.Values().empty());
  EXPECT_EQ(log.CountErrors(), 0) << ErrorText(log);  // a store of no entries is a whole file
  EXPECT_TRUE(fs::exists(emptied.FilePath()));
}

// The browser build copies the data folder to IndexedDB on each write of the file, so each is
// announced once, and nothing else is: a clean flush, a value set to what it was, a failed write.
TEST(StoreTest, EachWriteOfTheFileIsAnnouncedOnce) {
  TempDir dir;
  KeyValueStore store(dir.path() / "data", kApp);
  store.Open();
  int written = 0;
  store.SetFileObserver([&] { ++written; });
  store.SetInt("CurrentLevelNumber", 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(written, 1);
  ASSERT_TRUE(store.Flush());
  store.SetInt("CurrentLevelNumber", 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(written, 1);
  store.SetInt("CurrentLevelNumber", 3);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(written, 2);

  LogCapture log;
  fs::remove_all(dir.path() / "data");
  WriteBytes(dir.path() / "data", "not a directory");
  store.SetInt("CurrentLevelNumber", 4);
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(written, 2);

  KeyValueStore memory;
  memory.SetFileObserver([&] { ++written; });
  memory.SetInt("a", 1);
  ASSERT_TRUE(memory.Flush());
  EXPECT_EQ(written, 2) << "a store in memory writes no file";
}

// The first line names the app, so existing saves ("pathlet-store 1") keep reading and no app
// takes another's file for its own: a file of another name is set aside, its entries kept.
TEST(StoreTest, FileIsTaggedWithTheAppName) {
  TempDir dir;
  {
    KeyValueStore store(dir.path(), kApp);
    store.Open();
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(ReadBytes(store.FilePath()).starts_with("pathlet-store 1\n"));
  }
  LogCapture log;
  KeyValueStore other(dir.path(), "other-app");
  // Only the header is wrong for this name, so the entry is recovered and the store is left dirty;
  // the Flush below then writes a new file under its own name.
  other.Open();
  EXPECT_EQ(other.Values(), (Values{{"a", 1}}));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("bad header")) << ErrorText(log);
  ASSERT_TRUE(other.Flush());
  EXPECT_TRUE(ReadBytes(other.FilePath()).starts_with("other-app-store 1\n"));
}

// The name becomes a folder name and the file's first line: anything else is refused, and the
// store keeps its values in memory only.
TEST(StoreTest, RefusesAnAppNameThatIsNotAPlainFileName) {
  for (const char* name : {"", ".hidden", "..", "a/b", "two\nlines", "sp ace"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    LogCapture log;
    KeyValueStore store(dir.path() / "data", name);
    store.Open();
    store.SetInt("a", 1);
    // Flush reports success although nothing reaches the disk: a store without a path has nothing
    // that can fail. The refusal is logged once, and this call adds no second error.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_FALSE(fs::exists(dir.path() / "data"));
    EXPECT_EQ(log.CountErrors(), 1);
  }
}

TEST(StoreTest, InMemoryStoreKeepsValuesAndWritesNothing) {
  LogCapture log;
  KeyValueStore store;
  store.Open();
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(store.Dirty());
  EXPECT_TRUE(store.Flush());
  // Flush clears the dirty mark even in memory, so a caller that polls Dirty() does not see the
  // same change forever.
  EXPECT_FALSE(store.Dirty());
  EXPECT_TRUE(store.FilePath().empty());
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST(StoreTest, FlushWritesOnlyWhenDirty) {
  TempDir dir;
  KeyValueStore store(dir.path(), kApp);
  store.Open();
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(store.FilePath())) << "nothing changed, nothing to write";

  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());
  ASSERT_TRUE(fs::exists(store.FilePath()));
  // With the file gone, any write would bring it back.
  fs::remove(store.FilePath());
  // The store does not notice that its file has gone; being clean is enough for Flush to succeed
  // without writing.
  EXPECT_TRUE(store.Flush());
  store.SetInt("a", 1);  // same value: nothing to save
  store.DeleteKey("never there");
  EXPECT_FALSE(store.Dirty());
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(store.FilePath()));

  store.SetInt("a", 2);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(fs::exists(store.FilePath()));
}

// The observer follows calls, not changes to the saved state: setting "b" to 1 twice is reported
// twice, though the second set saves nothing. Deletes are reported only for keys that existed, and
// DeleteAll reports each remaining key in key order, here "a" and then "c". The second DeleteAll
// finds nothing and stays silent.
TEST(StoreTest, ObserverSeesEverySetAndEveryRealDelete) {
  KeyValueStore store;
  std::vector<std::pair<std::string, std::optional<int32_t>>> seen;
  store.SetWriteObserver([&](std::string_view key, std::optional<int32_t> value) {
    // The key arrives as a view, so it is copied to outlast the callback.
    seen.emplace_back(std::string(key), value);
  });
  store.SetInt("b", 1);
  store.SetInt("b", 1);
  store.SetInt("a", 2);
  store.DeleteKey("missing");
  store.DeleteKey("b");
  store.SetInt("c", 3);
  store.DeleteAll();
  store.DeleteAll();
  const std::vector<std::pair<std::string, std::optional<int32_t>>> expected = {
      {"b", 1},           {"b", 1}, {"a", 2}, {"b", std::nullopt}, {"c", 3}, {"a", std::nullopt},
      {"c", std::nullopt}};
  EXPECT_EQ(seen, expected);
}

TEST(StoreTest, RejectsKeysThatAreNotUtf8) {
  // In order: a byte that never occurs in UTF-8, a three-byte sequence cut short, an overlong NUL,
  // a UTF-16 surrogate, and a code point just above U+10FFFF.
  for (const std::string key :
       {"\xff", "a\xe2\x82", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    LogCapture log;
    KeyValueStore store;
    store.SetInt(key, 1);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_FALSE(store.Dirty());
  }
}

TEST(StoreTest, ResolvesDataDirectory) {
  // The environment belongs to the whole process, so each variable is put back on scope exit, even
  // after a failure. An empty optional means the variable was unset, which differs from being set
  // to an empty string.
  struct SavedEnv {
    std::string name;
    std::optional<std::string> value;
    explicit SavedEnv(std::string n) : name(std::move(n)) {
      // Copied into a string at once, since a later setenv may invalidate the pointer getenv
      // returned.
      if (const char* v = std::getenv(name.c_str())) value = v;
    }
    ~SavedEnv() {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  };
  const SavedEnv xdg("XDG_DATA_HOME");
  const SavedEnv home("HOME");
  // A null value unsets the variable and "" sets it to empty; the cases below need both.
  const auto set = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  struct Case {
    const char* app;
    std::optional<fs::path> overrideDir;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // The cases fix the order of precedence: an override is used as it is, with no app name added;
  // then XDG_DATA_HOME, then HOME, then a folder relative to the working directory. An empty
  // variable counts as unset, so "" for XDG_DATA_HOME falls through to HOME.
  const Case cases[] = {
      {kApp, fs::path("/given"), "/xdg", "/home/p", "/given"},
      {kApp, std::nullopt, "/xdg", "/home/p", "/xdg/pathlet"},
      {kApp, std::nullopt, "", "/home/p", "/home/p/.local/share/pathlet"},
      {kApp, std::nullopt, nullptr, "/home/p", "/home/p/.local/share/pathlet"},
      {kApp, std::nullopt, nullptr, "", "./pathlet-data"},
      {kApp, std::nullopt, nullptr, nullptr, "./pathlet-data"},
      {"other-app", std::nullopt, "/xdg", "/home/p", "/xdg/other-app"},
      {"other-app", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/other-app"},
      {"other-app", std::nullopt, nullptr, nullptr, "./other-app-data"},
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(ResolveDataDirectory(c.app, c.overrideDir), c.expected)
        << c.app << ": "
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

// Each case blocks the write after Open and then clears the way again.
struct FlushObstacle {
  const char* name;
  std::function<void(const fs::path& dir)> block;
  std::function<void(const fs::path& dir)> clear;
  // none
  bool keepsOldFile;  // the old file is still there to be checked byte for byte
};

TEST(StoreFlushFailureTest, FailedFlushLogsOnceStaysDirtyAndKeepsTheOldFile) {
  // Each obstacle strikes at a different step of a write: reaching the folder, creating the temp
  // file, or moving it to its final name. The two that put a directory in the way give it a child
  // "x", so it is not empty and cannot simply be removed as one entry.
  const FlushObstacle obstacles[] = {
      {"directory removed", [](const fs::path& d) { fs::remove_all(d); },
       [](const fs::path& d) { fs::create_directories(d); }, false},
      {"directory replaced by a file",
       [](const fs::path& d) {
         fs::remove_all(d);
         WriteBytes(d, "not a directory");
       },
       [](const fs::path& d) {
         fs::remove(d);
         fs::create_directories(d);
       },
       false},
      {"temp name taken by a directory",
       [](const fs::path& d) { fs::create_directories(d / "prefs.store.tmp" / "x"); },
       [](const fs::path& d) { fs::remove_all(d / "prefs.store.tmp"); }, true},
      {"store name taken by a directory",
       [](const fs::path& d) {
         fs::remove(d / "prefs.store");
         fs::create_directories(d / "prefs.store" / "x");
       },
       [](const fs::path& d) { fs::remove_all(d / "prefs.store"); }, false},
  };
  for (const FlushObstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.name);
    TempDir root;
    // A subfolder, so an obstacle can remove or replace it while the temp root stays in place.
    const fs::path dir = root.path() / "data";
    KeyValueStore store(dir, kApp);
    store.Open();
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // Taken before the obstacle, while the file still holds a = 1; the failed write of a = 2 must
    // leave these bytes alone.
    const std::string before = ReadBytes(store.FilePath());

    obstacle.block(dir);
    store.SetInt("a", 2);
    {
      // The capture covers just the failing Flush, so the count of one is that call's alone.
      LogCapture log;
      EXPECT_FALSE(store.Flush());
      EXPECT_EQ(log.CountErrors(), 1) << ErrorText(log);
      EXPECT_TRUE(store.Dirty());
      EXPECT_EQ(store.GetInt("a"), 2);
      if (obstacle.keepsOldFile) {
        EXPECT_EQ(ReadBytes(store.FilePath()), before);
      }
      // Checked only where it means something: with the folder gone there is no place for a temp
      // file, and in the temp name case that path is the obstacle itself.
      if (fs::is_directory(dir) && !obstacle.keepsOldFile) {
        EXPECT_FALSE(fs::exists(dir / "prefs.store.tmp")) << "the failed write is cleaned up";
      }
    }
    obstacle.clear(dir);
    // No new SetInt comes before this call. The dirty mark kept by the failed Flush is what makes
    // the retry write a = 2.
    EXPECT_TRUE(store.Flush());
    KeyValueStore reopened(dir, kApp);
    reopened.Open();
    EXPECT_EQ(reopened.GetInt("a"), 2);
  }
}

TEST(StoreFlushFailureTest, DirectoryThatCannotBeCreated) {
  TempDir root;
  // A plain file stands where a parent folder is needed, so creating "file/data" must fail.
  WriteBytes(root.path() / "file", "x");
  LogCapture log;
  KeyValueStore store(root.path() / "file" / "data", kApp);
  store.Open();
  // Open already tries to create the folder and reports the failure; the Flush below returns false
  // without repeating it.
  EXPECT_EQ(log.CountErrors(), 1) << ErrorText(log);
  store.SetInt("a", 1);
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(log.CountErrors(), 1) << "the write fails for the reason already given";
  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(StoreFlushFailureTest, TheFrameLoopRetriesOnceAMinuteAndSaysWhenItWorksAgain) {
  TempDir root;
  const fs::path dir = root.path() / "data";
  WriteBytes(dir, "a file where the folder should be");
  LogCapture log;
  KeyValueStore store(dir, kApp);
  store.Open();
  store.SetInt("a", 7);
  EXPECT_FALSE(store.FlushWhenDue(0));
  store.WaitForWrites();  // the writer thread has tried and failed
  fs::remove(dir);
  fs::create_directories(dir);
  // The way is clear again, but no write is tried before the minute is up.
  EXPECT_FALSE(store.FlushWhenDue(59.9));
  EXPECT_FALSE(fs::exists(store.FilePath()));
  store.FlushWhenDue(60);
  store.WaitForWrites();
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(log.CountErrors(), 1) << ErrorText(log);
  EXPECT_TRUE(log.Contains("store: " + store.FilePath().string() + " written again"));
  KeyValueStore reopened(dir, kApp);
  reopened.Open();
  EXPECT_EQ(reopened.GetInt("a"), 7);
}

// A good file of several entries, with where each record sits in it.
class StoreDamageTest : public ::testing::Test {
 protected:
  // Offsets index good_. The line's text is the half-open range from begin to end, and end + 1 is
  // where the next line starts.
  struct Record {
    std::string key;
    size_t begin;  // first byte of the line
    size_t end;    // its newline
  };

  // Runs once before the suite's tests, which then treat good_ and records_ as read-only. The
  // folder is gone after this returns; only the bytes are kept.
  static void SetUpTestSuite() {
    TempDir dir;
    KeyValueStore store(dir.path(), kApp);
    store.Open();
    for (const auto& [key, value] : OddValues()) store.SetInt(key, value);
    ASSERT_TRUE(store.Flush());
    good_ = ReadBytes(store.FilePath());
    // Lines: header, one record per entry, trailer.
    size_t begin = good_.find('\n') + 1;
    // Counting one line per entry works because newlines inside keys are escaped, so a raw newline
    // always ends a record.
    for (size_t i = 0; i < OddValues().size(); ++i) {
      const size_t end = good_.find('\n', begin);
      const auto json = nlohmann::json::parse(good_.substr(begin, end - begin));
      // The key is read back from the line itself, so the offsets do not depend on the order in
      // which the store writes its entries.
      records_.push_back({json.at("k").get<std::string>(), begin, end});
      begin = end + 1;
    }
    ASSERT_EQ(records_.size(), OddValues().size());
  }

  // A snapshot taken right after Open, so the checks can run once the folder, the store and the
  // log capture are gone.
  struct Opened {
    Values values;
    bool dirty = false;
    int errors = 0;
    bool namesBothPaths = false;  // in the error line
    std::string log;
    std::vector<std::string> listing;
    std::string asideBytes;  // of the single damaged copy, if that is all there is
  };

  // Opens `bytes` as the store file in a fresh directory.
  static Opened OpenFile(std::string_view bytes) {
    TempDir dir;
    WriteBytes(dir.path() / "prefs.store", bytes);
    LogCapture log;
    KeyValueStore store(dir.path(), kApp);
    store.Open();
    Opened result;
    result.values = store.Values();
    result.dirty = store.Dirty();
    result.errors = log.CountErrors();
    // The space after the first path matters: without it, the text "prefs.store.damaged-1" alone
    // would satisfy both searches.
    result.namesBothPaths = log.Contains((dir.path() / "prefs.store").string() + " ") &&
                            log.Contains((dir.path() / "prefs.store.damaged-1").string());
    result.log = ErrorText(log);
    // Listed before any Flush, so a file that was set aside leaves no prefs.store here.
    result.listing = Listing(dir.path());
    if (result.listing.size() == 1) result.asideBytes = ReadBytes(dir.path() / result.listing[0]);
    return result;
  }

  // A damaged file is set aside unchanged, reported once, and yields no wrong value.
  static void ExpectSetAside(const Opened& opened, std::string_view bytes) {
    EXPECT_EQ(opened.errors, 1) << opened.log;
    EXPECT_TRUE(opened.namesBothPaths) << opened.log;
    EXPECT_EQ(opened.listing, std::vector<std::string>{"prefs.store.damaged-1"});
    EXPECT_TRUE(opened.asideBytes == bytes) << "the damaged copy must be kept byte for byte";
    EXPECT_TRUE(opened.dirty) << "the recovered entries are written back on the next Flush";
    // This checks only that nothing recovered is wrong; a lost entry passes. Tests that know which
    // entries must survive compare the values themselves.
    for (const auto& [key, value] : opened.values) {
      const auto it = OddValues().find(key);
      // A failed ASSERT leaves only this helper, not the test that called it, which is why the
      // long loops check HasFailure() after each round.
      ASSERT_NE(it, OddValues().end()) << "invented key " << nlohmann::json(key).dump();
      EXPECT_EQ(value, it->second) << "wrong value for " << nlohmann::json(key).dump();
    }
  }

  static inline std::string good_;
  static inline std::vector<Record> records_;
};

TEST_F(StoreDamageTest, TruncationAtEveryLengthKeepsEveryCompleteRecord) {
  // Stops one short of the full size, so each cut is damaged, even the one that loses only the
  // last newline. Length 0 is the empty file, which also counts as damage and not as a new store.
  for (size_t length = 0; length < good_.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(good_.size()));
    const std::string cut = good_.substr(0, length);
    const Opened opened = OpenFile(cut);
    ExpectSetAside(opened, cut);
    Values complete;
    // A record is complete without its newline. With end at 60, a cut to 60 bytes keeps all of its
    // text and the entry must be recovered; a cut to 59 loses its last character.
    for (const Record& record : records_)
      if (record.end <= length) complete.emplace(record.key, OddValues().find(record.key)->second);
    EXPECT_EQ(opened.values, complete);
    // Stops at the first bad round, which would otherwise be followed by a flood of similar
    // failures.
    if (HasFailure()) return;
  }
}

TEST_F(StoreDamageTest, EverySingleBitFlipIsCaughtAndCostsOnlyItsRecord) {
  // One counter walks all bits: flip 19 is bit 3 of byte 2.
  for (size_t flip = 0; flip < good_.size() * 8; ++flip) {
    const size_t pos = flip / 8;
    const int bit = static_cast<int>(flip % 8);
    SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(pos));
    std::string flipped = good_;
    flipped[pos] = static_cast<char>(flipped[pos] ^ (1 << bit));
    const Opened opened = OpenFile(flipped);
    ExpectSetAside(opened, flipped);
    // A flipped newline joins a record with the one after it, so each record's reach starts at
    // the newline before it.
    for (const Record& record : records_) {
      // The first record starts at byte 16, after the 16 bytes of "pathlet-store 1" and its
      // newline. A flip at byte 15, that newline, may cost the record, but a flip at byte 14
      // changes only the header and the record must survive.
      if (pos + 1 >= record.begin && pos <= record.end) continue;
      EXPECT_TRUE(opened.values.contains(record.key))
          << "lost untouched " << nlohmann::json(record.key).dump();
    }
    if (HasFailure()) return;
  }
}

TEST_F(StoreDamageTest, WholeFileDamage) {
  // The fixed seed makes the garbage the same in each run. About one byte in five is a newline, so
  // it breaks into many short lines instead of one long one.
  std::mt19937 rng(7);
  std::string garbage(2048, '\0');
  for (char& c : garbage) c = static_cast<char>(rng() % 5 == 0 ? '\n' : rng());
  std::string newerVersion = good_;
  // Only the text before the first newline is replaced, so the records and the trailer stay as
  // they were.
  newerVersion.replace(0, good_.find('\n'), "pathlet-store 2");
  // Exchanges the first two record lines whole; the + 1 carries each newline along. Each line is
  // still intact, yet the file no longer matches what was written, so it must be set aside with
  // all entries recovered.
  const std::string swapped = [] {
    const Record& a = records_[0];
    const Record& b = records_[1];
    return good_.substr(0, a.begin) + good_.substr(b.begin, b.end - b.begin + 1) +
           good_.substr(a.begin, a.end - a.begin + 1) + good_.substr(b.end + 1);
  }();
  struct Case {
    const char* name;
    std::string bytes;
    bool recoversAll;
  };
  // Where recoversAll is false, the checks in ExpectSetAside are the only ones. For a file written
  // twice, each key appears twice with the same value, so the repeats must not disturb the result.
  const Case cases[] = {
      {"empty file", "", false},
      {"garbage", garbage, false},
      {"only a newline", "\n", false},
      {"other header", newerVersion, true},
      {"records swapped", swapped, true},
      {"written twice", good_ + good_, true},
      {"extra line after the trailer", good_ + "\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Opened opened = OpenFile(c.bytes);
    ExpectSetAside(opened, c.bytes);
    if (c.recoversAll) {
      EXPECT_EQ(opened.values, OddValues());
    }
  }
}

TEST_F(StoreDamageTest, RecoveredEntriesAreWrittenBackAndEarlierCopiesKept) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.store";
  // The two cuts differ in length, so the copies can be told apart and a second copy written over
  // the first would show.
  const std::string first = good_.substr(0, good_.size() / 2);
  const std::string second = good_.substr(0, good_.size() / 3);
  Values recovered;
  for (const std::string& damaged : {first, second}) {
    // In the second round this overwrites the repaired file from the first, so the store meets new
    // damage with damaged-1 already taken.
    WriteBytes(file, damaged);
    LogCapture log;
    KeyValueStore store(dir.path(), kApp);
    store.Open();
    EXPECT_EQ(log.CountErrors(), 1) << ErrorText(log);
    recovered = store.Values();
    EXPECT_FALSE(recovered.empty());
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(ReadBytes(dir.path() / "prefs.store.damaged-1"), first);
  EXPECT_EQ(ReadBytes(dir.path() / "prefs.store.damaged-2"), second);

  LogCapture log;
  KeyValueStore store(dir.path(), kApp);
  store.Open();
  EXPECT_EQ(log.CountErrors(), 0) << ErrorText(log);
  // recovered holds the values of the second round, the last ones flushed, and this clean reopen
  // shows that they were written back.
  EXPECT_EQ(store.Values(), recovered);
  EXPECT_FALSE(store.Dirty());
}

TEST_F(StoreDamageTest, UnreadableFileIsSetAside) {
  TempDir dir;
  // A non-empty directory in place of the file cannot be read as a store. It is moved aside whole,
  // with its contents, which frees the name for the Flush at the end.
  fs::create_directories(dir.path() / "prefs.store" / "inside");
  LogCapture log;
  KeyValueStore store(dir.path(), kApp);
  store.Open();
  EXPECT_EQ(log.CountErrors(), 1) << ErrorText(log);
  EXPECT_TRUE(store.Values().empty());
  EXPECT_TRUE(fs::is_directory(dir.path() / "prefs.store.damaged-1" / "inside"));
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Flush());
}

TEST_F(StoreDamageTest, AFileOverTheLimitIsReadOnlyToTheLimitAndSetAside) {
  // The whole records before the limit are kept; what lies beyond it is never read.
  const std::string bytes = good_ + std::string(engine::MaxStoreBytes, '#');
  const Opened opened = OpenFile(bytes);
  // Although reading stops at the limit, the copy set aside must hold all the bytes, including
  // those past it.
  ExpectSetAside(opened, bytes);
  EXPECT_EQ(opened.values, OddValues());
  EXPECT_NE(opened.log.find("is damaged (larger than 4 MiB)"), std::string::npos) << opened.log;
}

// Records whose checksums are right but whose values are not an int32 (a file written by hand or
// by another program): each is a bad line, and the records around it are kept.
TEST_F(StoreDamageTest, ForgedRecordsOfTheWrongShapeAreBadLines) {
  const auto forged = [](const std::string& body) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08lx", static_cast<unsigned long>(engine::Crc32(body)));
    return body + ",\"crc\":\"" + crc + "\"}\n";
  };
  const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
  for (const std::string& value :
       std::vector<std::string>{nested, "1e400", "3000000000", "2.0", "\"7\"", "-2147483649"}) {
    SCOPED_TRACE(value.substr(0, 20));
    const size_t cut = records_[1].begin;
    const std::string bytes =
        good_.substr(0, cut) + forged("{\"k\":\"forged\",\"v\":" + value) + good_.substr(cut);
    const Opened opened = OpenFile(bytes);
    ExpectSetAside(opened, bytes);
    EXPECT_EQ(opened.values, OddValues());
    EXPECT_NE(opened.log.find("bad line 3"), std::string::npos) << opened.log;
  }
}

TEST_F(StoreDamageTest, LeftoverTempFileIsIgnoredAndRemoved) {
  std::string otherWhole;  // a whole file with other values: still not the truth
  {
    TempDir dir;
    KeyValueStore store(dir.path(), kApp);
    // Set without Open, since only the bytes that Flush writes are wanted here.
    store.SetInt("a", 99);
    ASSERT_TRUE(store.Flush());
    otherWhole = ReadBytes(store.FilePath());
  }
  // A partial, a whole and an empty temp file are each tried with and without a main file. Even a
  // whole temp file must not stand in for a missing main file: the store then starts empty.
  for (const std::string& temp : {good_.substr(0, 40), otherWhole, std::string()}) {
    for (const bool withMain : {true, false}) {
      SCOPED_TRACE(std::string(withMain ? "with" : "without") + " a main file, temp of " +
                   std::to_string(temp.size()) + " bytes");
      TempDir dir;
      if (withMain) WriteBytes(dir.path() / "prefs.store", good_);
      WriteBytes(dir.path() / "prefs.store.tmp", temp);
      LogCapture log;
      KeyValueStore store(dir.path(), kApp);
      store.Open();
      EXPECT_EQ(log.CountErrors(), 0) << ErrorText(log);
      EXPECT_EQ(store.Values(), withMain ? OddValues() : Values{});
      // Dropping the temp file is not a recovery, so nothing is waiting to be written back.
      EXPECT_FALSE(store.Dirty());
      EXPECT_EQ(Listing(dir.path()),
                withMain ? std::vector<std::string>{"prefs.store"} : std::vector<std::string>{});
      if (withMain) {
        EXPECT_EQ(ReadBytes(dir.path() / "prefs.store"), good_);
      }
    }
  }
}

}  // namespace
}  // namespace engine

namespace {

// The store's failures are said with the game's log switched off: the player's progress
// depends on them. A folder that is a file cannot hold the store; the next store says it again.
TEST(StoreTest, ItsFailuresAreSaidWithTheLogSwitchedOff) {
  const bool wasEnabled = engine::Log::IsEnabled();
  engine::Log::SetEnabled(false);
  test_support::TempDir dir;
  const std::filesystem::path blocked = dir.path() / "blocked";
  std::ofstream(blocked) << "a file where the store's folder would be";
  {
    engine::LogCapture capture;
    engine::KeyValueStore first(blocked, "pathlet");
    first.Open();
    engine::KeyValueStore second(blocked, "pathlet");
    second.Open();
    EXPECT_EQ(capture.CountErrors(), 2);
    EXPECT_TRUE(capture.Contains("store: cannot create"));
  }
  engine::Log::SetEnabled(wasEnabled);
}

}  // namespace
