/*
 * Runs coroutines on a probe and checks in which frame each one starts, resumes or stops.
 * StartRoutine runs the body up to its first wait before it returns, and the runtime resumes it in
 * a later frame, after that frame's Updates and delayed calls. Many of the coroutines record their
 * progress through Mark, which adds the current frame number, so "second@2" gives both the event
 * and its frame. The tests cover the kinds of wait, nested routines, and routines ended by handle,
 * by deactivation, by destruction or from inside their own body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;

void Mark(CallLog& log, const std::string& what) {
  log.push_back(what + "@" + std::to_string(Time::frameCount()));
}

Routine BeginThenNextFrame(CallLog& log) {
  Mark(log, "r.begin");
  co_await NextFrame{};
  Mark(log, "r.resumed");
}

// The tag is taken by value so that the coroutine's frame owns it; a reference would dangle after
// the first wait, when the caller's temporary string is gone.
Routine TickEveryFrame(CallLog& log, std::string tag) {
  for (;;) {
    Mark(log, tag);
    co_await NextFrame{};
  }
}

class RoutineRun : public ::testing::Test {
 protected:
  // Lifecycle entries go to scratch, which no test compares, so that log holds just what the
  // routines record.
  Probe& Quiet(const std::string& tag, engine::GameObject* parent = nullptr) {
    Probe& p = t.Probed(scratch, tag, parent);
    p.logUpdates = false;
    return p;
  }

  CallLog log;
  CallLog scratch;
  TestRuntime t;
};

TEST_F(RoutineRun, BodyRunsAtOnceAndNextFrameResumesAfterTheNextFramesDelayedCalls) {
  // Frame 2 shows the order within a frame: Update, then the delayed call, then the routine,
  // although the routine was started before the call was requested. At 60 frames a second the 0.01
  // s delay is shorter than one step and falls due in frame 2.
  Probe& a = t.Probed(log, "A", nullptr, {.update = [&](Probe& self) {
                        if (Time::frameCount() != 1) return;
                        self.StartRoutine(BeginThenNextFrame(log));
                        self.Invoke("Call", 0.01f, [&] { Mark(log, "A.Call"); });
                      }});
  log.clear();
  t.Frame(log);
  t.Frame(log);
  (void)a;

  EXPECT_EQ(log, (CallLog{"frame 1", "A.Start", "A.Update", "r.begin@1", "frame 2", "A.Update",
                          "A.Call@2", "r.resumed@2"}));
}

enum class WaitKind { Frame, GameSeconds, RealSeconds, Until };

Routine WaitOnce(WaitKind kind, float value, std::vector<long>& resumed) {
  switch (kind) {
    case WaitKind::Frame:
      co_await NextFrame{};
      break;
    case WaitKind::GameSeconds:
      co_await WaitForSeconds{value};
      break;
    case WaitKind::RealSeconds:
      co_await WaitForSecondsRealtime{value};
      break;
    case WaitKind::Until:
      co_await WaitUntil{[value] { return static_cast<float>(Time::frameCount()) >= value; }};
      break;
  }
  resumed.push_back(static_cast<long>(Time::frameCount()));
}

TEST(RoutineWait, ResumesInTheFirstFrameInWhichTheWaitIsOver) {
  struct Case {
    const char* name;
    WaitKind kind;
    float value;
    float timeScale;
    int startAfterFrames;
    std::vector<long> resumedIn;
  };
  // At 60 frames a second 0.3 s is 18 frames, so a start after 5 frames resumes in frame 23, and
  // half speed stretches the wait to 36 frames for game time but not for real time. An empty list
  // means no resumption within the frames run. A wait of 0 s or on a true condition still takes
  // one frame.
  const Case cases[] = {
      {"next frame", WaitKind::Frame, 0, 1, 0, {1}},
      {"next frame, later start", WaitKind::Frame, 0, 1, 3, {4}},
      {"0.3 s at 60 fps", WaitKind::GameSeconds, 0.3f, 1, 0, {18}},
      {"0.3 s, later start", WaitKind::GameSeconds, 0.3f, 1, 5, {23}},
      {"0 s waits a frame", WaitKind::GameSeconds, 0, 1, 0, {1}},
      {"0.3 s at half speed", WaitKind::GameSeconds, 0.3f, 0.5f, 0, {36}},
      {"0.3 s with time stopped", WaitKind::GameSeconds, 0.3f, 0, 0, {}},
      {"0.3 s real time at half speed", WaitKind::RealSeconds, 0.3f, 0.5f, 0, {18}},
      {"0.3 s real time with time stopped", WaitKind::RealSeconds, 0.3f, 0, 0, {18}},
      {"until frame 5", WaitKind::Until, 5, 1, 0, {5}},
      {"until an already true condition", WaitKind::Until, 0, 1, 2, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog scratch;
    TestRuntime t;
    Probe& p = t.Probed(scratch, "A");
    Time::SetTimeScale(c.timeScale);
    t.rt.RunFrames(c.startAfterFrames);
    std::vector<long> resumed;
    p.StartRoutine(WaitOnce(c.kind, c.value, resumed));
    t.rt.RunFrames(100);
    EXPECT_EQ(resumed, c.resumedIn);
  }
}

// Three references do not fit inside std::function's own storage, so the condition lives on the
// heap; it and the named one holding a shared pointer must each be freed exactly once.
Routine WaitOnConditions(const bool& a, const bool& b, const bool& c, CallLog& log) {
  co_await WaitUntil{[&a, &b, &c] { return a && b && c; }};
  Mark(log, "all set");
  // The condition holds from the start, yet the wait still costs a frame, which puts the second
  // mark in frame 4.
  auto flag = std::make_shared<bool>(true);
  auto named = [flag] { return *flag; };
  co_await WaitUntil{named};
  Mark(log, "named");
}

TEST_F(RoutineRun, WaitUntilKeepsItsConditionSafelyAcrossFrames) {
  bool a = true, b = true, c = false;
  Quiet("A").StartRoutine(WaitOnConditions(a, b, c, log));
  t.rt.RunFrames(2);
  c = true;
  t.rt.RunFrames(3);

  EXPECT_EQ(log, (CallLog{"all set@3", "named@4"}));
}

TEST_F(RoutineRun, StopByHandleStopsOnlyThatRoutine) {
  Probe& a = Quiet("A");
  RoutineHandle first = a.StartRoutine(TickEveryFrame(log, "first"));
  a.StartRoutine(TickEveryFrame(log, "second"));
  t.rt.RunFrame();
  a.StopRoutine(first);
  t.rt.RunFrames(2);

  EXPECT_EQ(log, (CallLog{"first@0", "second@0", "first@1", "second@1", "second@2", "second@3"}));
}

TEST_F(RoutineRun, DeactivationOrDestructionStopsRoutinesForGood) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> end;
    std::function<void(Probe&)> comeBack;
  };
  const Case cases[] = {
      {"object deactivated", [](Probe& p) { p.gameObject().SetActive(false); },
       [](Probe& p) { p.gameObject().SetActive(true); }},
      {"parent deactivated", [](Probe& p) { p.gameObject().parent()->SetActive(false); },
       [](Probe& p) { p.gameObject().parent()->SetActive(true); }},
      {"object destroyed", [](Probe& p) { engine::Destroy(p.gameObject()); }, nullptr},
      {"component destroyed", [](Probe& p) { engine::Destroy(p); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Probe& parent = Quiet("parent");
    Probe& p = Quiet(c.name, &parent.gameObject());
    p.StartRoutine(TickEveryFrame(log, "tick"));
    t.rt.RunFrame();
    c.end(p);
    t.rt.RunFrames(2);
    if (c.comeBack) c.comeBack(p);
    t.rt.RunFrames(2);
    // The cases share one runtime, so the expected frames count back from the current one. Five
    // frames have run since the start: in the first case that is frame 5, with ticks in frames 0
    // and 1 and none after the object comes back.
    EXPECT_EQ(log, (CallLog{"tick@" + std::to_string(Time::frameCount() - 5),
                            "tick@" + std::to_string(Time::frameCount() - 4)}));
    engine::Destroy(parent.gameObject());
    t.rt.RunFrame();
  }
}

TEST_F(RoutineRun, StartingOnAnInactiveObjectLogsOneErrorAndRunsNothing) {
  Probe& a = Quiet("A");
  a.gameObject().SetActive(false);
  engine::LogCapture capture;
  // Calling the coroutine alone runs none of its body; that is left to StartRoutine, which here
  // refuses and returns handle 0. Activating the object afterwards does not start it late.
  RoutineHandle handle = a.StartRoutine(TickEveryFrame(log, "tick"));
  a.gameObject().SetActive(true);
  t.rt.RunFrames(2);

  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(capture.CountErrors(), 1);
  EXPECT_TRUE(log.empty());
}

// The coroutine's frame has to outlive the call to end, since the body goes on using log until its
// next wait.
Routine EndsItself(Probe& self, std::function<void(Probe&)> end, bool waitFirst, CallLog& log) {
  if (waitFirst) co_await NextFrame{};
  end(self);
  log.push_back("ran on");  // the body keeps running up to its next wait
  co_await NextFrame{};
  log.push_back("resumed");
}

// Run under the sanitizers: the routine's own frame is on the stack while it ends itself.
TEST_F(RoutineRun, RoutineThatEndsItselfWhileRunningIsSafe) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> end;
  };
  const Case cases[] = {
      {"deactivates its object", [](Probe& p) { p.gameObject().SetActive(false); }},
      {"stops itself", [](Probe& p) { p.StopAllRoutines(); }},
      {"destroys its object", [](Probe& p) { engine::Destroy(p.gameObject()); }},
      {"destroys its component", [](Probe& p) { engine::Destroy(p); }},
  };
  for (const Case& c : cases) {
    for (bool waitFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (waitFirst ? " after a wait" : " before any wait"));
      log.clear();
      Probe& p = Quiet(c.name);
      // Without a first wait, the routine ends itself before StartRoutine has even returned. p may
      // be destroyed by then, so nothing below uses it.
      p.StartRoutine(EndsItself(p, c.end, waitFirst, log));
      t.rt.RunFrames(3);
      EXPECT_EQ(log, CallLog{"ran on"});
    }
  }
}

Routine Inner(CallLog& log) {
  Mark(log, "inner begin");
  co_await NextFrame{};
  co_await WaitForSeconds{0.1f};
  Mark(log, "inner end");
}

Routine Quick(CallLog& log) {
  Mark(log, "quick");
  co_return;
}

Routine Outer(CallLog& log) {
  Mark(log, "outer begin");
  // Awaiting a routine that never waits costs no frame: "after quick" stays in frame 0.
  co_await Quick(log);
  Mark(log, "after quick");
  co_await Inner(log);
  Mark(log, "outer end");
}

TEST_F(RoutineRun, OuterRoutineResumesInTheFrameItsInnerRoutineEnds) {
  // Inner waits one frame and then 0.1 s, which is 6 frames, so it ends in frame 7 and Outer goes
  // on in that same frame.
  Quiet("A").StartRoutine(Outer(log));
  t.rt.RunFrames(10);

  EXPECT_EQ(log, (CallLog{"outer begin@0", "quick@0", "after quick@0", "inner begin@0",
                          "inner end@7", "outer end@7"}));
}

TEST_F(RoutineRun, StoppingTheOuterRoutineStopsTheInnerOne) {
  Probe& a = Quiet("A");
  RoutineHandle outer = a.StartRoutine(Outer(log));
  t.rt.RunFrames(2);
  // Inner is in its 0.1 s wait at this point. Ten more frames would carry it past frame 7, so the
  // absence of "inner end" shows that it was stopped too.
  a.StopRoutine(outer);
  t.rt.RunFrames(10);

  EXPECT_EQ(log, (CallLog{"outer begin@0", "quick@0", "after quick@0", "inner begin@0"}));
}

}  // namespace
}  // namespace platform_test
