/*
 * Checks when calls scheduled by name run, in what order, and what stops them. A probe registers a
 * method under a name, Invoke schedules it with a delay, and running frames makes it come due; the
 * method then records the frame it ran in. Delays count in game time, so an expected frame is the
 * delay times the frame rate: 0.1 s at 60 frames a second is 6 frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::Time;

class Invoke : public ::testing::Test {
 protected:
  // A quiet probe whose registered methods log "Tag.Method@frame".
  Probe& Caller(const std::string& tag, std::vector<std::string> methods = {"Tick", "Other"}) {
    Probe& p = t.Probed(scratch, tag);
    p.logUpdates = false;
    // The lambdas copy the tag and the name, since they run long after this function has returned.
    for (const std::string& m : methods)
      p.RegisterMethod(m, [this, tag, m] { Fired(tag + "." + m); });
    return p;
  }
  // A has two "Tick" calls pending (0.1 s and 0.2 s) and an "Other" (0.1 s); B one "Tick".
  void ScheduleTicks(Probe& a, Probe& b) {
    a.Invoke("Tick", 0.1f);
    a.Invoke("Tick", 0.2f);
    a.Invoke("Other", 0.1f);
    b.Invoke("Tick", 0.1f);
  }
  void Fired(const std::string& what) {
    log.push_back(what + "@" + std::to_string(Time::frameCount()));
  }

  CallLog log;
  CallLog scratch;  // lifecycle steps, not asserted here
  // Declared last, so it is destroyed first, while the logs that its probes and methods write to
  // still exist.
  TestRuntime t;
};

// Each case needs a runtime with its own frame rate, so this is a plain TEST; GoogleTest does not
// let TEST and TEST_F share a suite name.
TEST(InvokeDue, ComesDueOnTheFirstFrameWhoseGameTimeReachesIt) {
  struct Case {
    const char* name;
    double fps;
    float delay;
    int scheduledInFrame;  // 0: before the first frame
    long expectedFrame;
  };
  // 0.3 s at 60 fps is 18 frames, or 5 + 18 = 23 when scheduled in frame 5. As a float, 0.3 lies
  // slightly above 18/60, so a strict comparison in double precision would slip to frame 19.
  const Case cases[] = {
      {"0.3 s at 60 fps", 60, 0.3f, 0, 18},
      {"0.3 s at 60 fps, scheduled in Update", 60, 0.3f, 5, 23},
      {"0.1 s at 50 fps", 50, 0.1f, 0, 5},
      {"1 s at 30 fps", 30, 1.0f, 0, 30},
      {"no delay", 60, 0.f, 0, 1},
      {"no delay, scheduled in Update: the same frame", 60, 0.f, 3, 3},
      {"negative counts as 0", 60, -2.f, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog scratch;
    TestRuntime t(c.fps);
    std::vector<long> fired;
    Probe& p = t.Probed(scratch, "A", nullptr, {.update = [&](Probe& self) {
                          if (Time::frameCount() == c.scheduledInFrame)
                            self.Invoke("Tick", c.delay);
                        }});
    // Must come before the Invoke below, because an unregistered name schedules nothing.
    p.RegisterMethod("Tick", [&] { fired.push_back(static_cast<long>(Time::frameCount())); });
    if (c.scheduledInFrame == 0) p.Invoke("Tick", c.delay);
    t.rt.RunFrames(100);
    // Comparing the whole list also proves that the call ran just once in 100 frames.
    EXPECT_EQ(fired, std::vector<long>{c.expectedFrame});
  }
}

TEST_F(Invoke, SeveralPendingCallsOfOneNameEachRun) {
  Probe& a = Caller("A");
  Probe& b = Caller("B");
  ScheduleTicks(a, b);
  t.rt.RunFrames(20);

  EXPECT_EQ(log, (CallLog{"A.Tick@6", "A.Other@6", "B.Tick@6", "A.Tick@12"}));
}

TEST_F(Invoke, CancelByNameCancelsEveryCallOfThatNameOnThatComponentOnly) {
  Probe& a = Caller("A");
  Probe& b = Caller("B");
  ScheduleTicks(a, b);
  // Nothing is due before frame 6, so all four calls are still pending when the cancel comes.
  t.rt.RunFrame();
  a.CancelInvoke("Tick");

  EXPECT_FALSE(a.IsInvoking("Tick"));
  EXPECT_TRUE(a.IsInvoking("Other"));
  EXPECT_TRUE(b.IsInvoking("Tick"));
  t.rt.RunFrames(20);
  EXPECT_EQ(log, (CallLog{"A.Other@6", "B.Tick@6"}));
}

TEST_F(Invoke, PendingCallsSurviveInactivityButNotDestruction) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> act;
    bool fires;
  };
  const Case cases[] = {
      {"object inactive", [](Probe& p) { p.gameObject().SetActive(false); }, true},
      {"component disabled", [](Probe& p) { p.SetEnabled(false); }, true},
      {"component destroyed", [](Probe& p) { engine::Destroy(p); }, false},
      {"object destroyed", [](Probe& p) { engine::Destroy(p.gameObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Probe& p = Caller(c.name);
    p.Invoke("Tick", 0.1f);
    t.rt.RunFrame();
    c.act(p);
    // With the frame before, 11 frames pass, well beyond the 6 that the delay needs. Only the
    // number of entries is checked, since the cases share one runtime and its frame count runs on.
    t.rt.RunFrames(10);
    EXPECT_EQ(log.size(), c.fires ? 1u : 0u);
  }
}

TEST_F(Invoke, NothingComesDueWhileTimeStandsStill) {
  Probe& a = Caller("A", {"Soon", "Now"});
  a.Invoke("Soon", 0.1f);
  a.Invoke("Now", 0.f);
  // Set before the first frame, so game time stays at 0 and even the call without delay waits.
  // Once time moves, "Now" runs in frame 31 and "Soon" six steps in, in frame 36.
  Time::SetTimeScale(0);
  t.rt.RunFrames(30);
  EXPECT_TRUE(log.empty());

  Time::SetTimeScale(1);
  t.rt.RunFrames(10);
  EXPECT_EQ(log, (CallLog{"A.Now@31", "A.Soon@36"}));
}

TEST_F(Invoke, CallsDueInOneFrameRunByDueTimeThenSchedulingOrder) {
  Probe& a = Caller("A", {"Late", "Tie"});
  Probe& b = Caller("B", {"Early"});
  a.Invoke("Late", 0.01f);
  b.Invoke("Early", 0.005f);
  a.Invoke("Tie", 0.005f);
  // One frame of 1/60 s, about 0.0167 s, passes all three due times. The order holds across
  // components: B's call was scheduled before A's "Tie" for the same time.
  t.rt.RunFrame();

  EXPECT_EQ(log, (CallLog{"B.Early@1", "A.Tie@1", "A.Late@1"}));
}

TEST_F(Invoke, UnregisteredNameLogsOneErrorAndSchedulesNothing) {
  Probe& a = Caller("A");
  engine::LogCapture capture;
  a.Invoke("Missing", 0.f);

  // No frame has run: the error comes from the Invoke call itself.
  EXPECT_EQ(capture.CountErrors(), 1);
  EXPECT_FALSE(a.IsInvoking("Missing"));
}

}  // namespace
}  // namespace platform_test
