// The previous generation of the store file: kept at each write, and the source of a damaged
// record's value when its own record there is whole.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Store.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using GenerationValues = std::map<std::string, int32_t, std::less<>>;

constexpr const char* kGenerationsApp = "pathlet";

struct GenerationsDir : test_support::TempDir {
  GenerationsDir() : test_support::TempDir("pathlet-store-generations") {}
  fs::path store() const { return path() / "prefs.store"; }
  fs::path previous() const { return path() / "prefs.store.prev"; }
};

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One hex digit of the checksum of `key`'s record changed, as a flipped bit on the disk would.
void FlipCrcDigit(const fs::path& file, std::string_view key) {
  std::string bytes = FileBytes(file);
  const size_t record = bytes.find("{\"k\":\"" + std::string(key) + "\",");
  ASSERT_NE(record, std::string::npos) << key;
  const size_t digit = bytes.find('\n', record) - 3;  // the last of the 8 before `"}`
  bytes[digit] = bytes[digit] == '0' ? '1' : '0';
  PutBytes(file, bytes);
}

void WriteGeneration(const fs::path& dir, const GenerationValues& values) {
  KeyValueStore store(dir, kGenerationsApp);
  store.Open();
  store.DeleteAll();
  for (const auto& [key, value] : values) store.SetInt(key, value);
  ASSERT_TRUE(store.Flush());
}

// The older generation differs in every value, so that a value taken from it shows, and holds a
// key the newer one deleted, which must stay deleted.
const GenerationValues kOlder = {
    {"CurrentLevelNumber", 40}, {"IsSound", 1}, {"currentLevel", 39}, {"removedLater", 7}};
const GenerationValues kNewer = {{"CurrentLevelNumber", 41}, {"IsSound", 0}, {"currentLevel", 40}};

using test_support::PrintTo;  // the cases print by name

struct DamageCase {
  const char* name;
  std::function<void(const GenerationsDir&)> previous;  // what becomes of the older generation
  std::optional<int32_t> level;                         // what "CurrentLevelNumber" reads after
};

class StoreGenerationsDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(StoreGenerationsDamage, ADamagedRecordCostsAtMostItsOwnKey) {
  const DamageCase& c = GetParam();
  GenerationsDir dir;
  WriteGeneration(dir.path(), kOlder);
  WriteGeneration(dir.path(), kNewer);
  ASSERT_TRUE(fs::exists(dir.previous()));
  FlipCrcDigit(dir.store(), "CurrentLevelNumber");
  c.previous(dir);
  const std::string previousBefore = FileBytes(dir.previous());

  LogCapture log;
  KeyValueStore store(dir.path(), kGenerationsApp);
  store.Open();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(store.RecoveredFromDamage());
  GenerationValues expected = kNewer;
  expected.erase("CurrentLevelNumber");
  if (c.level) expected["CurrentLevelNumber"] = *c.level;
  EXPECT_EQ(store.Values(), expected) << "the intact records are the newer ones, untouched";
  EXPECT_EQ(store.LostKeys(),
            c.level ? std::vector<std::string>{} : std::vector<std::string>{"CurrentLevelNumber"});

  // The damaged file never becomes the previous generation; the recovered one does, a write later.
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(FileBytes(dir.previous()), previousBefore);
  const std::string recovered = FileBytes(dir.store());
  store.SetInt("IsSound", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(FileBytes(dir.previous()), recovered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreGenerationsDamage,
    testing::Values(
        DamageCase{"PreviousWhole", [](const GenerationsDir&) {}, 40},
        DamageCase{"PreviousMissing", [](const GenerationsDir& d) { fs::remove(d.previous()); },
                   std::nullopt},
        DamageCase{
            "PreviousDamagedInThatRecordToo",
            [](const GenerationsDir& d) { FlipCrcDigit(d.previous(), "CurrentLevelNumber"); },
            std::nullopt},
        DamageCase{"PreviousDamagedElsewhere",
                   [](const GenerationsDir& d) { FlipCrcDigit(d.previous(), "IsSound"); }, 40},
        DamageCase{"PreviousCutOff",
                   [](const GenerationsDir& d) {
                     const std::string bytes = FileBytes(d.previous());
                     PutBytes(d.previous(), bytes.substr(0, bytes.find("CurrentLevelNumber")));
                   },
                   std::nullopt}),
    test_support::ByName{});

TEST(StoreGenerationsTest, EachWriteKeepsTheFileItReplaces) {
  GenerationsDir dir;
  KeyValueStore store(dir.path(), kGenerationsApp);
  store.Open();
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(dir.previous())) << "the first write has nothing to keep";
  const std::string first = FileBytes(dir.store());
  store.SetInt("a", 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(FileBytes(dir.previous()), first);
  const std::string second = FileBytes(dir.store());
  EXPECT_TRUE(store.Flush()) << "nothing changed";
  EXPECT_EQ(FileBytes(dir.previous()), first) << "a flush that writes nothing keeps both";
  store.SetInt("a", 3);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(FileBytes(dir.previous()), second);
}

// A write stopped between its two renames leaves the previous generation alone: the store reads
// it, whole and undamaged, and its next write keeps it.
TEST(StoreGenerationsTest, WithoutTheStoreFileThePreviousGenerationIsTheStore) {
  GenerationsDir dir;
  WriteGeneration(dir.path(), kOlder);
  WriteGeneration(dir.path(), kNewer);
  fs::remove(dir.store());
  const std::string previous = FileBytes(dir.previous());

  LogCapture log;
  KeyValueStore store(dir.path(), kGenerationsApp);
  store.Open();
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_FALSE(store.RecoveredFromDamage());
  EXPECT_EQ(store.Values(), kOlder);
  store.SetInt("IsSound", 5);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(FileBytes(dir.previous()), previous);
}

// Read in the store file's place, a damaged previous generation has nothing older behind it.
TEST(StoreGenerationsTest, ADamagedPreviousGenerationReadAloneLosesItsDamagedRecord) {
  GenerationsDir dir;
  WriteGeneration(dir.path(), kOlder);
  WriteGeneration(dir.path(), kNewer);
  fs::remove(dir.store());
  FlipCrcDigit(dir.previous(), "IsSound");

  LogCapture log;
  KeyValueStore store(dir.path(), kGenerationsApp);
  store.Open();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains((dir.path() / "prefs.store.prev.damaged-1").string()));
  EXPECT_TRUE(store.RecoveredFromDamage());
  EXPECT_EQ(store.LostKeys(), std::vector<std::string>{"IsSound"});
  GenerationValues expected = kOlder;
  expected.erase("IsSound");
  EXPECT_EQ(store.Values(), expected);
}

}  // namespace
}  // namespace engine
