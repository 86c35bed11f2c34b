#include "platform/sdk/LocalHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/HostBridge.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace {

using engine::HostBridge;
using engine::HostRef;
using engine::HostValue;
using engine::LocalHost;

// 64 bits wide, because 4096 * Mb is 4294967296 and does not fit in 32.
constexpr std::int64_t Mb = 1024 * 1024;

// The preference store as the game fetches it.
HostRef Preferences() {
  // The activity argument is required; without it the call is refused. The result is used
  // unchecked, so a host must be installed first.
  return HostBridge::CallStatic(LocalHost::PreferencesClass, "getInstance",
                                {HostBridge::CurrentActivity()})
      ->AsObject();
}

// Empty in two cases: the host did not answer, or its answer was not an int. The fallback is what
// the store gives for a key it does not have.
std::optional<std::int32_t> GetInt(const HostRef& store, const char* key, int fallback) {
  std::optional<HostValue> value = HostBridge::Call(store, "getInt", {key, fallback});
  return value ? value->AsInt() : std::nullopt;
}

// A LocalHost installed for one test, as a front end installs one for one app run.
class LocalHostTest : public ::testing::Test {
 protected:
  // This body runs before the members are destroyed, so the bridge lets go of its host while the
  // data directory still exists.
  ~LocalHostTest() override { HostBridge::SetBackend(nullptr); }

  void Install(engine::LocalHostSettings settings = {}) {
    HostBridge::SetBackend(std::make_shared<LocalHost>(std::move(settings)));
  }
  test_support::TempDir data;
};

TEST_F(LocalHostTest, AppliedPreferencesOutliveTheRunAndUnappliedOnesDoNot) {
  Install({.dataDirectory = data.path()});
  HostRef store = Preferences();
  ASSERT_TRUE(store);
  // The same object is expected, not an equal one, so changes made through one reference are seen
  // through the other.
  EXPECT_EQ(Preferences(), store);  // one store per run
  EXPECT_EQ(GetInt(store, "isSavedStatistis", 0), 0);
  HostBridge::Call(store, "putInt", {"isSavedStatistis", 1});
  // A put is readable at once, before apply.
  EXPECT_EQ(GetInt(store, "isSavedStatistis", 0), 1);
  HostBridge::Call(store, "apply");
  HostBridge::Call(store, "putInt", {"later", 5});  // never applied
  EXPECT_TRUE(std::filesystem::exists(data.path() / "host" / "prefs.store"));

  // A new host has only what was written to disk. The old store object is still held by this
  // variable, so it must be fetched again.
  Install({.dataDirectory = data.path()});  // the next launch
  store = Preferences();
  EXPECT_EQ(GetInt(store, "isSavedStatistis", 0), 1);
  // The fallback is -1 here so that a missing key can't be confused with a stored 0 or 5.
  EXPECT_EQ(GetInt(store, "later", -1), -1);
}

TEST_F(LocalHostTest, WithoutADataDirectoryPreferencesStayInMemory) {
  Install();
  HostRef store = Preferences();
  HostBridge::Call(store, "putInt", {"k", 3});
  // Apply still answers when there is nowhere to write.
  EXPECT_TRUE(HostBridge::Call(store, "apply"));
  EXPECT_EQ(GetInt(store, "k", 0), 3);
  // The fixture's directory was not handed to the host, so nothing may turn up in it.
  EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

TEST_F(LocalHostTest, MemoryClassesAnswerWithTheFiguresOfTheSettings) {
  // The figures are given as functions, and the heap one receives the RAM figures: 4096 MB / 8
  // gives the 512 MB expected from maxMemory.
  Install({.dataDirectory = std::nullopt,
           .apiLevel = 29,
           .ram =
               [] {
                 return engine::RamFigures{4096 * Mb, 1500 * Mb};
               },
           .heap =
               [](const engine::RamFigures& ram) {
                 return engine::HeapFigures{ram.total / 8, 200 * Mb, 50 * Mb};
               }});
  EXPECT_EQ(HostBridge::GetStatic("android.os.Build$VERSION", "SDK_INT")->AsInt(), 29);

  HostRef runtime = HostBridge::CallStatic("java.lang.Runtime", "getRuntime")->AsObject();
  EXPECT_EQ(HostBridge::Call(runtime, "maxMemory")->AsLong(), 512 * Mb);
  EXPECT_EQ(HostBridge::Call(runtime, "totalMemory")->AsLong(), 200 * Mb);
  EXPECT_EQ(HostBridge::Call(runtime, "freeMemory")->AsLong(), 50 * Mb);

  HostRef activity = HostBridge::CurrentActivity();
  HostRef manager = HostBridge::Call(activity, "getSystemService", {"activity"})->AsObject();
  // An unserved service name is answered with null. The method itself exists, so the optional is
  // not empty and can be dereferenced.
  EXPECT_EQ(HostBridge::Call(activity, "getSystemService", {"window"})->kind(),
            engine::HostKind::Null);
  HostRef info = HostBridge::New(LocalHost::MemoryInfoClass);
  EXPECT_EQ(HostBridge::Get(info, "availMem")->AsLong(), 0);  // until filled
  // The call fills the object passed in, so the figures are read from info afterwards and not from
  // the result.
  ASSERT_TRUE(HostBridge::Call(manager, "getMemoryInfo", {info}));
  EXPECT_EQ(HostBridge::Get(info, "totalMem")->AsLong(), 4096 * Mb);
  EXPECT_EQ(HostBridge::Get(info, "availMem")->AsLong(), 1500 * Mb);
}

TEST_F(LocalHostTest, TheMakersComponentAnswersEveryCallTheGameMakes) {
  Install();
  engine::LogCapture log;
  HostRef activity = HostBridge::CurrentActivity();
  HostRef initializer =
      HostBridge::CallStatic(LocalHost::InitializerClass, "getInstance", {activity})->AsObject();
  ASSERT_TRUE(initializer);
  EXPECT_TRUE(HostBridge::Call(initializer, "CurrentLoadedScene", {activity, "Start", "-2", "-2"}));
  EXPECT_TRUE(HostBridge::Call(initializer, "SetHandler", {activity}));
  // The method is declared with a long, so the 64-bit type matters; the WaitTimeAsInt case below
  // has a plain 2300 refused.
  EXPECT_TRUE(HostBridge::Call(initializer, "updateWaitTime", {std::int64_t{2300}}));
  EXPECT_TRUE(log.lines().empty());
}

using test_support::PrintTo;  // the cases print by name

// Calls that fit no member of our classes: none, and one error line saying why.
struct BadCall {
  std::string name;
  // Kept as a function because the cases are built before any host is installed; the test runs it
  // after Install.
  std::function<bool()> call;  // true when the host answered
  std::string error;
};

class LocalHostBadCallTest : public LocalHostTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(LocalHostBadCallTest, IsNoneWithOneErrorLine) {
  Install();
  engine::LogCapture log;
  EXPECT_FALSE(GetParam().call());
  // Exactly one error also means that the calls leading up to the bad one, such as fetching the
  // store or the activity, went through without a complaint.
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains(GetParam().error)) << GetParam().error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalHostBadCallTest,
    ::testing::Values(
        BadCall{"UnknownClass",
                [] { return HostBridge::CallStatic("android.os.Nothing", "x").has_value(); },
                "no class android.os.Nothing"},
        BadCall{"GetIntWithSwappedArguments",
                [] {
                  // The number of arguments is right, only their kinds are swapped, so the
                  // signature check has to compare position by position.
                  return HostBridge::Call(Preferences(), "getInt", {0, "k"}).has_value();
                },
                "getInt takes (text, int), not (int, text)"},
        BadCall{
            "InstanceWithoutActivity",
            [] {
              return HostBridge::CallStatic(LocalHost::PreferencesClass, "getInstance").has_value();
            },
            "getInstance takes (object), not ()"},
        BadCall{"WaitTimeAsInt",
                [] {
                  HostRef initializer =
                      HostBridge::CallStatic(LocalHost::InitializerClass, "getInstance",
                                             {HostBridge::CurrentActivity()})
                          ->AsObject();
                  return HostBridge::Call(initializer, "updateWaitTime", {2300}).has_value();
                },
                "updateWaitTime takes (long), not (int)"},
        BadCall{"MemoryInfoOfAnotherClass",
                [] {
                  HostRef activity = HostBridge::CurrentActivity();
                  HostRef manager =
                      HostBridge::Call(activity, "getSystemService", {"activity"})->AsObject();
                  // An activity is an object, so it passes the check of kinds; it is refused by
                  // its class, hence the different wording of the error.
                  return HostBridge::Call(manager, "getMemoryInfo", {activity}).has_value();
                },
                "getMemoryInfo takes a android.app.ActivityManager$MemoryInfo, not a "
                "android.app.Activity"},
        BadCall{"UnknownField",
                [] { return HostBridge::GetStatic("java.lang.Runtime", "SDK_INT").has_value(); },
                "java.lang.Runtime has no field SDK_INT"}),
    test_support::ByName());

// A text and the figures it should give; no figures means that the whole text is refused.
struct MemInfoCase {
  std::string name;
  std::string text;
  std::optional<engine::RamFigures> figures;
};

class MemInfoParseTest : public ::testing::TestWithParam<MemInfoCase> {};

TEST_P(MemInfoParseTest, ReadsTotalAndAvailableInBytes) {
  std::optional<engine::RamFigures> parsed = engine::ParseMemInfo(GetParam().text);
  // Asserted first, so that the expected figures can be dereferenced once the parsed ones are
  // known to exist.
  ASSERT_EQ(parsed.has_value(), GetParam().figures.has_value());
  if (!parsed) return;
  EXPECT_EQ(parsed->total, GetParam().figures->total);
  EXPECT_EQ(parsed->available, GetParam().figures->available);
}

// Figures in kB are multiplied by 1024, so 8 kB gives 8192. Available memory comes from
// MemAvailable, never from MemFree, and a text without that line yields nothing instead of half a
// result. Names must match in full, so MemTotalX is passed over, and the last line needs no line
// break.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemInfoParseTest,
    ::testing::Values(
        MemInfoCase{"Linux",
                    "MemTotal:       16310540 kB\nMemFree:         1200000 kB\n"
                    "MemAvailable:    9000000 kB\nBuffers:          300000 kB\n",
                    engine::RamFigures{16310540LL * 1024, 9000000LL * 1024}},
        MemInfoCase{"NoAvailableLine", "MemTotal: 1000 kB\nMemFree: 10 kB\n", std::nullopt},
        MemInfoCase{"LookalikeNamesAreNotTaken",
                    "MemTotalX: 5 kB\nMemTotal: 8 kB\nMemAvailable: 4 kB",
                    engine::RamFigures{8192, 4096}},
        MemInfoCase{"NotANumber", "MemTotal: lots kB\nMemAvailable: 4 kB\n", std::nullopt},
        MemInfoCase{"Empty", "", std::nullopt}),
    test_support::ByName());

// The real figures differ from machine to machine, so only signs and relations are checked.
TEST(MachineMemoryTest, ThisMachinesFiguresArePositiveAndConsistent) {
  engine::LogCapture log;
  engine::RamFigures ram = engine::ReadRamFigures();
  EXPECT_GT(ram.available, 0);
  EXPECT_GE(ram.total, ram.available);
  engine::HeapFigures heap = engine::ReadHeapFigures(ram.total);
  EXPECT_GT(heap.max, 0);
  // The heap limit is at most a quarter of the RAM: with 8192 MB it may not exceed 2048 MB.
  EXPECT_LE(heap.max, ram.total / 4);
  EXPECT_GE(heap.free, 0);
  EXPECT_GE(heap.total, heap.free);
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST(MachineMemoryTest, AnUnreadableFileIsZerosAndOneErrorLine) {
  engine::LogCapture log;
  // Unlike ParseMemInfo, this returns plain figures and no optional, so a caller can tell a failed
  // read only by the zeros.
  engine::RamFigures ram = engine::ReadRamFigures("/nonexistent/meminfo");
  EXPECT_EQ(ram.total, 0);
  EXPECT_EQ(ram.available, 0);
  EXPECT_EQ(log.CountErrors(), 1);
}

}  // namespace
