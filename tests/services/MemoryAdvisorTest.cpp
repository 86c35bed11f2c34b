#include "services/MemoryAdvisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/sdk/HostBridge.h"
#include "platform/sdk/LocalHost.h"
#include "support/CaseName.h"
#include "support/HostCalls.h"

// Test output names the states.
void PrintTo(MemoryAdvisor::MemoryState state, std::ostream* out) {
  // Indexed by the numeric value of the state, so the order must match the enum, and a further
  // state needs its name here or the lookup reads past the end.
  constexpr const char* names[] = {"OK", "ApproachingLimit", "Critical"};
  *out << names[static_cast<int>(state)];
}

namespace {

using State = MemoryAdvisor::MemoryState;
// 64 bits wide because the figures outgrow 32 bits: 8192 * Mb is 2 to the power of 33.
constexpr std::int64_t Mb = 1024 * 1024;

// What the host reports, changed by the tests between calculations.
struct Figures {
  // The defaults classify as OK: 384 of 512 MB is free, a fraction of 0.75, and that headroom
  // stays below the 2048 MB of RAM.
  std::int64_t availableRam = 2048 * Mb;
  std::int64_t maxHeap = 512 * Mb;
  std::int64_t usedHeap = 128 * Mb;
};

// An app run whose host answers with `figures` at the API level given, and a listener that
// keeps every change of state.
class MemoryAdvisorTest : public ::testing::Test {
 protected:
  // The listener captures this fixture, so it goes before the fixture does. The runtime ends next,
  // while its host is still in place, and the backend is cleared last because it is process-wide
  // and would reach the next test.
  ~MemoryAdvisorTest() override {
    MemoryAdvisor::RemoveOnMemoryStateChanged(this);
    runtime.reset();
    engine::HostBridge::SetBackend(nullptr);
  }

  void StartRun(int apiLevel = 33) {
    runtime.reset();  // one runtime at a time
    // The two lambdas hold the same struct as the fixture, not a copy of its numbers, so a later
    // edit shows at the next query. They also keep it alive as long as the backend lives.
    auto shared = figures;
    engine::HostBridge::SetBackend(std::make_shared<engine::LocalHost>(engine::LocalHostSettings{
        .dataDirectory = std::nullopt,
        .apiLevel = apiLevel,
        .ram =
            [shared] {
              return engine::RamFigures{8192 * Mb, shared->availableRam};
            },
        .heap =
            [shared](const engine::RamFigures&) {
              // Total minus free gives the used figure back: 128 MB used is passed as 144 MB total
              // with 16 MB free.
              const std::int64_t free = 16 * Mb;
              return engine::HeapFigures{shared->maxHeap, shared->usedHeap + free, free};
            }}));
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{}, clock, input);
    // The fixture's address is the key under which the listener is removed again.
    MemoryAdvisor::AddOnMemoryStateChanged(
        this, [this](State state, std::int64_t ram) { changes.emplace_back(state, ram); });
  }

  // A new advisor; its first frame calculates.
  MemoryAdvisor& AddAdvisor() {
    MemoryAdvisor& advisor = runtime->CreateObject("MemoryAdvisor").AddComponent<MemoryAdvisor>();
    runtime->RunFrame();
    return advisor;
  }

  std::shared_ptr<Figures> figures = std::make_shared<Figures>();
  std::vector<std::pair<State, std::int64_t>> changes;
  test_support::TraceRecorder trace;
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  std::unique_ptr<engine::Runtime> runtime;
};

using test_support::PrintTo;  // the cases print by name

// The heap cases bracket each bound from both sides. With 500 MB at most, 401 MB used leaves
// 99/500 = 0.198, below a fifth, and 399 MB leaves 0.202; 351 MB leaves 0.298 and 349 MB leaves
// 0.302. In the last case 2048 - 256 = 1792 MB of headroom exceeds the 600 MB of RAM.
struct ClassCase {
  std::string name;
  Figures figures;
  State state;
};

class MemoryAdvisorClassTest : public MemoryAdvisorTest,
                               public ::testing::WithParamInterface<ClassCase> {};

TEST_P(MemoryAdvisorClassTest, ClassifiesAndReportsAChangeFromOk) {
  *figures = GetParam().figures;
  StartRun();
  MemoryAdvisor& advisor = AddAdvisor();
  EXPECT_EQ(advisor.memoryState, GetParam().state);
  // An advisor begins at OK, so a first result of OK is no change and leaves the list empty.
  if (GetParam().state == State::OK)
    EXPECT_TRUE(changes.empty());
  else
    EXPECT_EQ(changes, (decltype(changes){{GetParam().state, figures->availableRam}}));
}

// The heap is 512 MB at most unless a case says otherwise: 256 MB used is a free fraction of
// 0.5 and 256 MB of headroom, below every available RAM figure here.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryAdvisorClassTest,
    ::testing::Values(
        ClassCase{"Ram399MbIsCritical", {399 * Mb, 512 * Mb, 256 * Mb}, State::Critical},
        ClassCase{
            "Ram400MbIsNotYetCritical", {419430400, 512 * Mb, 256 * Mb}, State::ApproachingLimit},
        ClassCase{"Ram450MbApproaches", {450 * Mb, 512 * Mb, 256 * Mb}, State::ApproachingLimit},
        ClassCase{"Ram500MbIsOk", {524288000, 512 * Mb, 256 * Mb}, State::OK},
        ClassCase{"Ram600MbIsOk", {600 * Mb, 512 * Mb, 256 * Mb}, State::OK},
        ClassCase{"HeapFreeBelowAFifthIsCritical", {600 * Mb, 500 * Mb, 401 * Mb}, State::Critical},
        ClassCase{"HeapFreeJustAboveAFifthApproaches",
                  {600 * Mb, 500 * Mb, 399 * Mb},
                  State::ApproachingLimit},
        ClassCase{"HeapFreeBelowThreeTenthsApproaches",
                  {600 * Mb, 500 * Mb, 351 * Mb},
                  State::ApproachingLimit},
        ClassCase{"HeapFreeJustAboveThreeTenthsIsOk", {600 * Mb, 500 * Mb, 349 * Mb}, State::OK},
        ClassCase{"HeadroomAboveAvailableRamIsCritical",
                  {600 * Mb, 2048 * Mb, 256 * Mb},
                  State::Critical}),
    test_support::ByName());

TEST_F(MemoryAdvisorTest, OnlyAChangeOfClassIsReportedAndOkReportsNoRamFigure) {
  figures->availableRam = 450 * Mb;
  StartRun();
  MemoryAdvisor& advisor = AddAdvisor();
  trace.Clear();
  figures->availableRam = 460 * Mb;
  EXPECT_EQ(advisor.GetMemoryState(true), State::ApproachingLimit);
  figures->availableRam = 399 * Mb;
  advisor.CalculateMemoryState();
  advisor.CalculateMemoryState();
  figures->availableRam = 900 * Mb;
  advisor.OnRemoteConfigLoad();
  EXPECT_EQ(advisor.GetMemoryState(false), State::OK);
  EXPECT_EQ(changes, (decltype(changes){{State::ApproachingLimit, 450 * Mb},
                                        {State::Critical, 399 * Mb},
                                        {State::OK, -1}}));
  // The handles are made once; later calculations only refill and read.
  for (const std::string& text : test_support::HostCallTexts(trace)) {
    EXPECT_EQ(text.find("getRuntime"), std::string::npos);
    EXPECT_EQ(text.find("<init>"), std::string::npos);
    EXPECT_EQ(text.find("SDK_INT"), std::string::npos);
  }
}

class MemoryAdvisorLevelTest : public MemoryAdvisorTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(MemoryAdvisorLevelTest, AnUnadvisedApiLevelIsOkAndReadsNothingElse) {
  figures->availableRam = 100 * Mb;
  StartRun(GetParam());
  MemoryAdvisor& advisor = AddAdvisor();
  advisor.CalculateMemoryState();
  EXPECT_EQ(advisor.memoryState, State::OK);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(test_support::HostCallTexts(trace),
            (std::vector<std::string>(2, "android.os.Build$VERSION.SDK_INT[]")));
}

INSTANTIATE_TEST_SUITE_P(Levels, MemoryAdvisorLevelTest, ::testing::Values(21, 34),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "Api" + std::to_string(level.param);
                         });

TEST_F(MemoryAdvisorTest, TheLevelsAtBothEndsOfTheListAreAdvised) {
  figures->availableRam = 100 * Mb;
  for (int level : {22, 33}) {
    StartRun(level);
    EXPECT_EQ(AddAdvisor().memoryState, State::Critical) << level;
    // The next StartRun registers the same listener again, so this one is taken off first. After
    // the last round the destructor removes it once more, which must do no harm.
    MemoryAdvisor::RemoveOnMemoryStateChanged(this);
  }
}

TEST_F(MemoryAdvisorTest, WithoutHostFiguresTheStateStaysAndOneErrorLineSaysSo) {
  StartRun();
  figures->availableRam = 100 * Mb;
  engine::HostBridge::SetBackend(nullptr);  // no host at all: no level either
  {
    engine::LogCapture log;
    // The advisor is created after the host is gone, so its first calculation already finds no API
    // level and stays silent.
    EXPECT_EQ(AddAdvisor().memoryState, State::OK);
    EXPECT_EQ(log.CountErrors(), 0);
  }
  // A level the advisor works on, but no memory classes to go with it.
  struct OnlyLevel final : engine::HostBackend {
    // Answers by field name alone, whatever the class, so the level check passes and the failure
    // comes at the next step.
    std::optional<engine::HostValue> GetStatic(std::string_view, std::string_view field) override {
      if (field == "SDK_INT") return engine::HostValue(30);
      return std::nullopt;
    }
    std::optional<engine::HostValue> CallStatic(std::string_view, std::string_view,
                                                engine::HostArgs) override {
      return std::nullopt;
    }
    engine::HostRef New(std::string_view, engine::HostArgs) override { return nullptr; }
  };
  engine::HostBridge::SetBackend(std::make_shared<OnlyLevel>());
  engine::LogCapture log;
  // The advisor made in the block above is still running; the static instance is the way back to
  // it.
  MemoryAdvisor* advisor = MemoryAdvisor::sInstance;
  ASSERT_NE(advisor, nullptr);
  advisor->CalculateMemoryState();
  EXPECT_EQ(advisor->memoryState, State::OK);
  // A missing level is silent, while a level without memory figures logs one error; in both cases
  // the state is left as it was.
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(MemoryAdvisorTest, TheFirstAdvisorStaysAndALaterOneRemovesItsObject) {
  StartRun();
  // Loading this scene creates a second advisor while the first is alive.
  runtime->RegisterScene("Next", 1, [](engine::Runtime& rt) {
    rt.CreateObject("MemoryAdvisor").AddComponent<MemoryAdvisor>();
  });
  MemoryAdvisor& first = AddAdvisor();
  EXPECT_EQ(MemoryAdvisor::sInstance, &first);
  EXPECT_TRUE(first.isAwakeDone);
  runtime->LoadScene(1);
  runtime->RunFrames(2);
  EXPECT_EQ(MemoryAdvisor::sInstance, &first);  // survived the load
  std::vector<engine::GameObject*> roots = runtime->RootObjects();
  // Both objects carry the same name, so a count of one shows that the later object is gone, not
  // just its component.
  EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                          [](engine::GameObject* root) { return root->name() == "MemoryAdvisor"; }),
            1);
  runtime.reset();  // the app run ends: the next one starts without an advisor
  EXPECT_EQ(MemoryAdvisor::sInstance, nullptr);
}

}  // namespace
