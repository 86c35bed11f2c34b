#include "flow/PrefsHandler.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "flow/Variables.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Store.h"
#include "scenes/AppConfig.h"
#include "services/GameManager.h"

namespace {

namespace fs = std::filesystem;
using Tavro::Pathlet::PrefsHandler;
using StoreValues = std::map<std::string, std::int32_t, std::less<>>;

struct TempDir : test_support::TempDir {
  TempDir() : test_support::TempDir("pathlet-prefs-test") {}
};

// One app launch on a durable store: the root object is created and a frame runs, which also
// writes the store to disk.
class Launch {
 public:
  explicit Launch(const fs::path& dataDirectory) : runtime_(Config(dataDirectory), clock_, input_) {
    runtime_.CreateObject("GameManager").AddComponent<GameManager>();
    runtime_.RunFrame();
  }
  engine::Runtime& runtime() { return runtime_; }

 private:
  // Starts from the app's own configuration and changes just the folder, so the launch uses the
  // same store that the tests open under AppName.
  static engine::RuntimeConfig Config(const fs::path& dataDirectory) {
    engine::RuntimeConfig config = scenes::AppRuntimeConfig();
    config.dataDirectory = dataDirectory;
    return config;
  }
  // The clock and the input are handed to the runtime, so they are declared before it and outlive
  // it.
  engine::FixedStepClock clock_{60};
  engine::ScriptedInput input_;
  engine::Runtime runtime_;
};

// The keys are spelled out instead of taken from PrefsHandler, so renaming a stored key, which
// would lose players' progress, fails the tests.
const StoreValues kFirstRun = {
    {"IsDarkMode", 1},
    {"IsSound", 1},
    {"IsHaptics", 1},
    {"currentLevel", 0},
    {"CurrentLevelNumber", 1},
    {"CurrentLevelNumberForAd", 1},
    {"IsDefaultValuesInitialized", 1},
};

TEST(PrefsHandlerTest, FreshInstallHoldsExactlyTheFirstRunValues) {
  TempDir dir;
  {
    Launch launch(dir.path());
    EXPECT_EQ(launch.runtime().store().Values(), kFirstRun);
    // These two keys are not among the first-run values; a missing key reads as false or 0.
    EXPECT_FALSE(PrefsHandler::GetBool(PrefsHandler::IsAlreadyLaunched));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsHandler::HasRatedBefore), 0);
  }
  // And they reached the disk.
  engine::KeyValueStore reopened(dir.path(), scenes::AppName);
  // The launch has ended by now, so a fresh store on the same folder can get the values from the
  // file alone.
  reopened.Open();
  EXPECT_EQ(reopened.Values(), kFirstRun);
}

TEST(PrefsHandlerTest, LaterLaunchKeepsWhatThePlayerLeft) {
  TempDir dir;
  {
    Launch first(dir.path());
    PrefsHandler::SetBool(PrefsHandler::IsSound, false);
    engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, 85);
    engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, 86);
    // This frame writes the three changes to disk before the launch ends.
    first.runtime().RunFrame();
  }
  StoreValues expected = kFirstRun;
  expected["IsSound"] = 0;
  expected["currentLevel"] = 85;
  expected["CurrentLevelNumber"] = 86;

  Launch second(dir.path());
  // Writing the defaults again would turn sound back on and reset the level to 0 and its number to
  // 1.
  EXPECT_EQ(second.runtime().store().Values(), expected);
}

// The file is cut inside the marker's record: the records before it survive, the marker and
// the records after it (the keys are stored in order) are lost.
TEST(PrefsHandlerTest, ADamagedStoreKeepsTheProgressItRecoveredAndFillsOnlyTheRest) {
  TempDir dir;
  {
    engine::KeyValueStore store(dir.path(), scenes::AppName);
    store.Open();
    // Starts with a complete set, marker included, and then changes three values so that kept and
    // refilled records can be told apart.
    for (const auto& [key, value] : kFirstRun) store.SetInt(key, value);
    store.SetInt(PrefsHandler::CurrentLevelNumber, 42);
    store.SetInt(PrefsHandler::IsDarkMode, 0);
    store.SetInt(PrefsHandler::IsSound, 0);
    ASSERT_TRUE(store.Flush());
    std::string bytes;
    {
      std::ifstream in(store.FilePath(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t cut = bytes.find("IsDefaultValuesInitialized");
    ASSERT_NE(cut, std::string::npos);
    // Five bytes of the marker's name, "IsDef", stay behind as a broken record. In key order
    // CurrentLevelNumber, CurrentLevelNumberForAd and IsDarkMode come before it and survive;
    // IsHaptics, IsSound and currentLevel, whose small c sorts last, are lost.
    std::ofstream(store.FilePath(), std::ios::binary | std::ios::trunc) << bytes.substr(0, cut + 5);
  }
  Launch launch(dir.path());
  StoreValues expected = kFirstRun;
  expected["CurrentLevelNumber"] = 42;  // recovered: kept
  expected["IsDarkMode"] = 0;           // recovered: kept
  expected["IsSound"] = 1;              // lost with the cut: the default again
  EXPECT_EQ(launch.runtime().store().Values(), expected);
}

// A whole store without the marker (as a test or the simulator may set one up) still gets
// every first-run value.
TEST(PrefsHandlerTest, AWholeStoreWithoutTheMarkerGetsEveryDefault) {
  TempDir dir;
  {
    engine::KeyValueStore store(dir.path(), scenes::AppName);
    store.Open();
    store.SetInt(PrefsHandler::CurrentLevelNumber, 42);
    ASSERT_TRUE(store.Flush());
  }
  Launch launch(dir.path());
  // The stored 42 is replaced by 1. A missing marker keeps existing values when the store was
  // damaged, but not when it is whole.
  EXPECT_EQ(launch.runtime().store().Values(), kFirstRun);
}

using test_support::PrintTo;  // the cases print by name

// A level-41 store of two generations, the newer one with one record's checksum damaged; the
// first-run marker survives unless it is the damaged record.
struct DamagedRecord {
  const char* name;
  const char* key;      // whose record's checksum has one digit changed
  bool keepPrevious;    // prefs.store.prev is there, whole
  StoreValues changes;  // from the stored values, after the launch
};

class PrefsHandlerDamagedRecord : public testing::TestWithParam<DamagedRecord> {};

TEST_P(PrefsHandlerDamagedRecord, FillsOnlyWhatDamageLost) {
  const DamagedRecord& c = GetParam();
  TempDir dir;
  StoreValues stored = kFirstRun;
  stored["currentLevel"] = 40;
  stored["CurrentLevelNumber"] = 41;
  stored["CurrentLevelNumberForAd"] = 41;
  stored["IsSound"] = 0;
  {
    engine::KeyValueStore store(dir.path(), scenes::AppName);
    store.Open();
    for (const auto& [key, value] : stored) store.SetInt(key, value);
    store.SetInt(PrefsHandler::IsHaptics, 0);
    ASSERT_TRUE(store.Flush());
    store.SetInt(PrefsHandler::IsHaptics, 1);
    ASSERT_TRUE(store.Flush());
  }
  const fs::path file = dir.path() / "prefs.store";
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t record = bytes.find("{\"k\":\"" + std::string(c.key) + "\",");
  ASSERT_NE(record, std::string::npos);
  const size_t digit = bytes.find('\n', record) - 3;
  bytes[digit] = bytes[digit] == '0' ? '1' : '0';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  if (!c.keepPrevious) fs::remove(dir.path() / "prefs.store.prev");

  Launch launch(dir.path());
  StoreValues expected = stored;
  for (const auto& [key, value] : c.changes) expected[key] = value;
  EXPECT_EQ(launch.runtime().store().Values(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsHandlerDamagedRecord,
    testing::Values(
        DamagedRecord{"LevelNumberFromThePreviousGeneration", "CurrentLevelNumber", true, {}},
        DamagedRecord{
            "LevelNumberLostStartsAtOne", "CurrentLevelNumber", false, {{"CurrentLevelNumber", 1}}},
        DamagedRecord{"SoundLostIsOnAgain", "IsSound", false, {{"IsSound", 1}}},
        DamagedRecord{
            "MarkerLostIsWrittenAgainOverNothingElse", "IsDefaultValuesInitialized", false, {}},
        // The previous generation's value for that key, not the default nor the newer value.
        DamagedRecord{"HapticsFromThePreviousGeneration", "IsHaptics", true, {{"IsHaptics", 0}}}),
    test_support::ByName{});

TEST(PrefsHandlerTest, AnyNonZeroMarkerMeansTheDefaultsAreWritten) {
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime runtime(engine::RuntimeConfig{}, clock, input);
  // The marker is the single key in the store, so any default written by the call would show up as
  // an extra entry. A negative value makes sure the test is for non-zero and not for 1 or above.
  engine::PlayerPrefs::SetInt(PrefsHandler::IsDefaultValuesInitialized, -1);

  PrefsHandler::DefaultValuesInitialize();
  EXPECT_EQ(runtime.store().Values(), (StoreValues{{"IsDefaultValuesInitialized", -1}}));
}

TEST(PrefsHandlerTest, FlagsReadNonZeroAsTrueAndStoreOneOrZero) {
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime runtime(engine::RuntimeConfig{}, clock, input);

  struct Case {
    std::optional<std::int32_t> stored;  // none: never written
    bool reads;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, true},
                        Case{-1, true}, Case{INT32_MIN, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    if (c.stored)
      engine::PlayerPrefs::SetInt(PrefsHandler::IsHaptics, *c.stored);
    else
      engine::PlayerPrefs::DeleteKey(PrefsHandler::IsHaptics);
    EXPECT_EQ(PrefsHandler::GetBool(PrefsHandler::IsHaptics), c.reads);
  }

  // Starting from 7 shows that setting true stores exactly 1, even over a value that already reads
  // as true.
  engine::PlayerPrefs::SetInt(PrefsHandler::IsDarkMode, 7);
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsHandler::IsDarkMode), 1);
  PrefsHandler::SetBool(PrefsHandler::IsDarkMode, false);
  // The fallback 5 would come back if the key were gone, so getting 0 proves that false is stored
  // and not expressed by deleting the key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsHandler::IsDarkMode, 5), 0);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(PrefsHandler::IsDarkMode));
}

TEST(VariablesTest, RewardKindsAreNamedForAnalytics) {
  using T = Variables::ObjectType;
  EXPECT_EQ(Variables::ObjectTypeName(T::None), "None");
  EXPECT_EQ(Variables::ObjectTypeName(T::SkipLevel), "SkipLevel");
  EXPECT_EQ(Variables::ObjectTypeName(T::Hint), "Hint");
  // A value outside the named kinds falls back to its number as text.
  EXPECT_EQ(Variables::ObjectTypeName(static_cast<T>(7)), "7");
}

}  // namespace
