#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Input.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::FramePhase;
using engine::Input;
using engine::Time;

// Suspends once, then notes. Started in Awake, before the first frame, it resumes in frame 1,
// after Update and the calls that came due.
engine::Routine NoteNextFrame(Probe& p) {
  co_await engine::NextFrame{};
  p.Note("routine");
}

TEST(FrameOrder, OneFrameRunsItsStepsInOrder) {
  CallLog log;
  TestRuntime t;
  // The reference turns false once the object is really gone, so the hooks can tell at which step
  // a Destroy takes effect.
  engine::Ref<engine::GameObject> doomed = &t.rt.CreateObject("Doomed");
  t.rt.AddFrameHook(FramePhase::PointerDispatch, [&] { log.push_back("pointer"); });
  t.rt.AddFrameHook(FramePhase::Animation, [&] {
    log.push_back(std::string("animation") + (doomed ? " doomed alive" : " doomed gone"));
  });
  t.rt.AddFrameHook(FramePhase::EndOfFrame, [&] {
    log.push_back(std::string("end") + (doomed ? " doomed alive" : " doomed gone") +
                  (t.rt.store().Dirty() ? " store dirty" : " store written"));
  });
  t.Probed(log, "A", nullptr,
           {.awake =
                [&](Probe& a) {
                  // A zero delay set in Awake still waits for the frame's step for due calls,
                  // which comes after Update.
                  a.Invoke("Call", 0, [&a] { a.Note("Call"); });
                  a.StartRoutine(NoteNextFrame(a));
                },
            .update =
                [&](Probe& a) {
                  if (Input::GetMouseButtonDown(0)) a.Note("sees press");
                  engine::PlayerPrefs::SetInt("frames", 1);
                  // Destruction is deferred: the object is still alive in the Animation hook of
                  // this frame and gone by EndOfFrame. The preference set just above is likewise
                  // written out by then, so the store is no longer dirty.
                  engine::Destroy(*doomed);
                }});
  t.rt.mainQueue().Post([&] { log.push_back("posted work"); });
  t.input.Press({10, 20});
  // Drops the Awake and OnEnable entries logged when the probe was made, so that the expected list
  // starts with the frame.
  log.clear();
  t.Frame(log);

  EXPECT_EQ(log, (CallLog{"frame 1", "posted work", "pointer", "A.Start", "A.Update",
                          "A.sees press", "A.Call", "A.routine", "animation doomed alive",
                          "end doomed gone store written"}));
}

// A layer above core keeps its per-runtime state as an extension: made once, hooked into the
// frame by its constructor, told of the runtime's end only after every object is gone, and freed
// after them.
class Layer final : public engine::RuntimeExtension {
 public:
  explicit Layer(engine::Runtime& runtime) {
    // The hook keeps a bare pointer to this object, which holds because the runtime owns the
    // extension and frees it only at its own end.
    runtime.AddFrameHook(FramePhase::Animation, [this] { Note("advance"); });
  }
  ~Layer() override { Note("freed"); }
  void OnShutdown() override { Note("shutdown"); }
  void Note(const std::string& what) {
    if (log) log->push_back("layer " + what);
  }
  // Null until the test sets it; notes made before that are dropped.
  CallLog* log = nullptr;
};

TEST(FrameOrder, AnExtensionIsMadeOnceAndEndsAfterEveryObject) {
  // Declared outside the block because the layer still writes to it while the runtime is being
  // destroyed.
  CallLog log;
  {
    TestRuntime t;
    t.Probed(log, "A", nullptr, {.update = [&](Probe&) {
               // Made mid-frame, it joins this frame's step 8.
               t.rt.Extension<Layer>().log = &log;
             }});
    t.Frame(log);
    EXPECT_EQ(&t.rt.Extension<Layer>(), &t.rt.Extension<Layer>());
    t.rt.Quit();
    log.push_back("destroying the runtime");
  }
  // OnShutdown runs twice here, once in Quit and again when the runtime is destroyed, so an
  // extension's OnShutdown must bear being repeated.
  EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "frame 1", "A.Start", "A.Update",
                          "layer advance", "A.Quit", "A.OnDisable", "A.OnDestroy", "layer shutdown",
                          "destroying the runtime", "layer shutdown", "layer freed"}));
}

TEST(FrameOrder, WorkPostedFromAnotherThreadRunsNextFrameInPostingOrder) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "the browser build has no threads";
#endif
  CallLog log;
  TestRuntime t;
  t.Probed(log, "A");
  t.rt.RunFrame();
  log.clear();
  engine::WorkQueue& queue = t.rt.mainQueue();
  std::thread worker([&] {
    queue.Post([&] {
      log.push_back("work 1");
      queue.Post([&] { log.push_back("posted while draining"); });
    });
    queue.Post([&] { log.push_back("work 2"); });
    queue.Post([&] { log.push_back("work 3"); });
  });
  worker.join();
  EXPECT_TRUE(log.empty());
  t.Frame(log);
  t.Frame(log);

  EXPECT_EQ(log, (CallLog{"frame 2", "work 1", "work 2", "work 3", "A.Update", "frame 3",
                          "posted while draining", "A.Update"}));
}

// Each flag is written only when true, so a word absent from an expected line is checked as firmly
// as one present.
std::string Sample() {
  std::string s;
  if (Input::GetMouseButtonDown(0)) s += "down ";
  if (Input::GetMouseButton(0)) s += "held ";
  if (Input::GetMouseButtonUp(0)) s += "up ";
  if (Input::GetKeyDown("escape")) s += "escape ";
  if (Input::anyKeyDown()) s += "any ";
  const engine::Vec2 p = Input::mousePosition();
  return s + "at " + std::to_string(static_cast<int>(p.x)) + "," +
         std::to_string(static_cast<int>(p.y)) + " touches " + std::to_string(Input::touchCount());
}

TEST(InputSampling, ValuesAreSampledOnceAndHoldForTheWholeFrame) {
  CallLog log;
  // Takes the probes' own lifecycle entries, leaving only samples in the asserted log.
  CallLog scratch;
  TestRuntime t;
  // A changes the device mid-frame; B, later in the same frame, must still see the sample.
  t.Probed(scratch, "A", nullptr, {.update = [&](Probe&) {
             log.push_back("A " + Sample());
             // The release comes between A's and B's samples of frame 2. B must still read "held",
             // and "up" appears for both in frame 3.
             if (Time::frameCount() == 2) t.input.Release();
           }});
  t.Probed(scratch, "B", nullptr, {.update = [&](Probe&) { log.push_back("B " + Sample()); }});

  t.input.Press({5, 6});
  t.rt.RunFrame();
  t.input.Move({7, 8});
  t.input.PressKey("escape");
  t.rt.RunFrame();
  t.rt.RunFrame();
  t.rt.RunFrame();

  EXPECT_EQ(log, (CallLog{"A down held any at 5,6 touches 1", "B down held any at 5,6 touches 1",
                          "A held escape any at 7,8 touches 1",
                          "B held escape any at 7,8 touches 1", "A up at 7,8 touches 0",
                          "B up at 7,8 touches 0", "A at 7,8 touches 0", "B at 7,8 touches 0"}));
}

TEST(InputSampling, WithMultiTouchOffOnlyTheFirstTouchExists) {
  TestRuntime t;
  t.input.SetTouches({{1, {100, 200}}, {2, {300, 400}}});
  t.rt.RunFrame();
  EXPECT_EQ(Input::touchCount(), 2);

  // The same two touches are sampled again in the next frame, but now only the first, at 100,200,
  // counts, and the mouse position follows it.
  Input::SetMultiTouchEnabled(false);
  t.rt.RunFrame();
  EXPECT_FALSE(Input::multiTouchEnabled());
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::mousePosition(), (engine::Vec2{100, 200}));
}

TEST(TimeScale, GameTimeFollowsTheScaleWhileUnscaledAndRealTimeDoNot) {
  TestRuntime t;
  t.rt.RunFrames(30);
  Time::SetTimeScale(0.5f);
  t.rt.RunFrames(30);
  EXPECT_NEAR(Time::deltaTime(), 0.5f / 60, 1e-7);
  Time::SetTimeScale(0);
  t.rt.RunFrames(30);

  // Frames go on counting at scale 0. Game time is 30/60 at full scale, plus 30/60 at half, plus
  // nothing: 0.5 + 0.25 + 0 = 0.75 s. The unscaled clocks add up all 90 frames: 90/60 = 1.5 s.
  EXPECT_EQ(Time::frameCount(), 90);
  EXPECT_NEAR(Time::time(), 0.75f, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5f, 1e-5);
  EXPECT_EQ(Time::deltaTime(), 0.f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60, 1e-7);

  // A negative scale is clamped to 0, so game time cannot run backwards.
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST(DateTime, AStartDateMovesWithTheRuntimesRealClockNotWithGameTime) {
  using std::chrono::system_clock;
  engine::RuntimeConfig config;
  config.startDate = system_clock::from_time_t(1798156800);
  TestRuntime t(64, config);  // a step the clock sums exactly
  EXPECT_EQ(engine::DateTime::Now(), *config.startDate);
  Time::SetTimeScale(0);  // a paused game still sees the date go on
  // 128 steps of 1/64 s make exactly 2 s, which is why the difference can be compared without a
  // tolerance.
  t.rt.RunFrames(128);

  EXPECT_EQ(engine::DateTime::Now() - *config.startDate, std::chrono::seconds(2));
}

TEST(DateTime, WithoutAStartDateTheSystemClockIsRead) {
  TestRuntime t;
  const auto before = std::chrono::system_clock::now();
  // Had these seconds been added, Now() would lie past the system time read after it and fail the
  // upper bound.
  t.rt.RunFrames(600);  // ten seconds of runtime clock, which this date must not add
  const auto now = engine::DateTime::Now();

  EXPECT_GE(now, before);
  EXPECT_LE(now, std::chrono::system_clock::now());
}

}  // namespace
}  // namespace platform_test
