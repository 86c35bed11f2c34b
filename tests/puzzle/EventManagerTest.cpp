#include "puzzle/EventManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "support/TraceRecorder.h"

namespace {

using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::GameSignal;
using Journal = std::vector<std::string>;

// Both ~Probe and TearDown rely on this list: a signal left out would be neither cleaned up nor
// checked for leftovers. The visitor must accept GameSignal<> as well as GameSignal<bool>, hence
// the generic lambdas at the callers.
template <class F>
void ForEachSignal(F&& visit) {
  visit(EventManager::onLineComplete);
  visit(EventManager::onCheckPathProgress);
  visit(EventManager::onPathCompleted);
  visit(EventManager::onLevelFail);
  visit(EventManager::onDisplayHint);
  visit(EventManager::onBlockUserInput);
  visit(EventManager::onUiOpen);
  visit(EventManager::onInputHeldDown);
  visit(EventManager::onGameModeChange);
  visit(EventManager::onSkipLevel);
  visit(EventManager::onShowHardLevel);
  visit(EventManager::onActivateTutorial);
}

// Writes what it hears into a journal; `during` runs inside Hear, for handlers that act on the
// hub while a delivery is in progress.
struct Probe {
  Probe(std::string n, Journal& j) : name(std::move(n)), journal(&j) {}
  // Subscriptions are made with this object's address, so a probe has to stay where it was built.
  // A test that keeps many in a vector holds them through unique_ptr.
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  // Like a listener going inactive, so that a failed test leaves nothing dangling behind.
  ~Probe() {
    ForEachSignal([this](auto& signal) {
      // The handlers of the two signal types differ in their parameter, so the choice is made at
      // compile time; each branch is instantiated only for the type it fits.
      if constexpr (std::is_same_v<std::remove_reference_t<decltype(signal)>, GameSignal<bool>>) {
        Drop(signal, &Probe::HearBool);
      } else {
        Drop(signal, &Probe::Hear);
        Drop(signal, &Probe::HearOther);
      }
    });
  }

  void Hear() {
    // The name goes in before `during` runs, so whatever a nested raise writes comes after the
    // handler that caused it.
    journal->push_back(name);
    if (during) during();
  }
  void HearOther() { journal->push_back(name + ".other"); }
  void HearBool(bool value) {
    journal->push_back(name + (value ? ":true" : ":false"));
    if (during) during();
  }

  template <class Signal, class Op>
  void Drop(Signal& signal, Op op) {
    // One call removes one entry, and a pair may be subscribed more than once, so this repeats
    // until the count stops falling. With the pair in twice and nothing else, the count goes 2, 1,
    // 0, and the third call changes nothing and ends the loop.
    for (std::size_t before = signal.SubscriberCount();; before = signal.SubscriberCount()) {
      signal.Unsubscribe(this, op);
      if (signal.SubscriberCount() == before) return;
    }
  }

  std::string name;
  Journal* journal;
  std::function<void()> during;
};

class EventManagerTest : public ::testing::Test {
 protected:
  // Runs after the test body, when its local probes are already destroyed. A count above zero is
  // therefore a leftover that would also hear the raises of the next test.
  void TearDown() override {
    ForEachSignal([](auto& signal) {
      EXPECT_EQ(signal.SubscriberCount(), 0u) << signal.name() << " kept subscribers";
    });
  }
  // A fixture member, so it outlives the probes local to a test body, which keep a plain pointer
  // to it.
  Journal journal;
};

// Ties a signal to the function that should raise it, so one loop can check signals with and
// without a flag.
struct SignalCase {
  std::string name;
  // Empty for a signal that carries no argument; the expected trace record then has no "payload"
  // key at all.
  std::optional<bool> payload;
  std::function<void(Probe&)> subscribe;
  std::function<void()> raise;
};

// The expected name comes from the signal while the raise function is passed separately, so a
// function that raises some other signal shows up as a mismatch. Capturing the signal by reference
// works because the hub's signals are static.
SignalCase Plain(GameSignal<>& signal, void (*raise)()) {
  return {std::string(signal.name()), std::nullopt,
          [&signal](Probe& p) { signal.Subscribe(&p, &Probe::Hear); }, raise};
}

SignalCase WithFlag(GameSignal<bool>& signal, void (*raise)(bool), bool payload) {
  // The payload is stored for the comparison and also bound into the raise closure, which lets the
  // test raise every case without arguments.
  return {std::string(signal.name()), payload,
          [&signal](Probe& p) { signal.Subscribe(&p, &Probe::HearBool); },
          [raise, payload] { raise(payload); }};
}

// Three of the six flags are true and three false, so a hub that passed on a constant would fail
// for some of them.
std::vector<SignalCase> AllSignals() {
  using E = EventManager;
  return {
      Plain(E::onLineComplete, &E::InvokeLineComplete),
      Plain(E::onCheckPathProgress, &E::InvokeCheckPathProgress),
      WithFlag(E::onPathCompleted, &E::InvokePathCompleted, true),
      Plain(E::onLevelFail, &E::InvokeLevelFail),
      Plain(E::onDisplayHint, &E::InvokeDisplayHint),
      WithFlag(E::onBlockUserInput, &E::InvokeBlockUserInput, false),
      WithFlag(E::onUiOpen, &E::InvokeUiOpen, true),
      WithFlag(E::onInputHeldDown, &E::InvokeInputHeldDown, false),
      WithFlag(E::onGameModeChange, &E::InvokeGameModeChange, true),
      Plain(E::onSkipLevel, &E::InvokeSkipLevel),
      Plain(E::onShowHardLevel, &E::InvokeShowHardLevel),
      WithFlag(E::onActivateTutorial, &E::InvokeActivateTutorial, false),
  };
}

TEST_F(EventManagerTest, EveryRaiseIsTracedAndReachesOnlyItsOwnSignal) {
  const std::vector<SignalCase> cases = AllSignals();
  ASSERT_EQ(cases.size(), 12u);
  engine::LogCapture log;
  test_support::TraceRecorder trace;

  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    trace.Clear();
    c.raise();  // nobody listens
    const std::vector<nlohmann::ordered_json> signals = trace.Members("signal");
    ASSERT_EQ(signals.size(), 1u);
    nlohmann::ordered_json expected{{"name", c.name}};
    if (c.payload) expected["payload"] = *c.payload;
    EXPECT_EQ(signals[0], expected);
  }
  EXPECT_TRUE(journal.empty());

  std::vector<std::unique_ptr<Probe>> probes;
  for (const SignalCase& c : cases) {
    probes.push_back(std::make_unique<Probe>(c.name, journal));
    c.subscribe(*probes.back());
  }
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    c.raise();
    std::string heard = c.name;
    if (c.payload) heard += *c.payload ? ":true" : ":false";
    EXPECT_EQ(journal, Journal{heard});
  }
  EXPECT_EQ(log.lines().size(), 0u);
}

// Three near misses, each wrong in one part of the key: the owner, the operation, the signal. Both
// entries must survive them and keep their order.
TEST_F(EventManagerTest, UnsubscribingAPairThatIsNotThereChangesNothing) {
  Probe a("a", journal), b("b", journal), never("never", journal);
  EventManager::onLevelFail.Subscribe(&a, &Probe::Hear);
  EventManager::onLevelFail.Subscribe(&b, &Probe::Hear);

  EventManager::onLevelFail.Unsubscribe(&never, &Probe::Hear);
  EventManager::onLevelFail.Unsubscribe(&a, &Probe::HearOther);  // same owner, other operation
  EventManager::onSkipLevel.Unsubscribe(&a, &Probe::Hear);       // same pair, other signal

  EXPECT_EQ(EventManager::onLevelFail.SubscriberCount(), 2u);
  EventManager::InvokeLevelFail();
  EXPECT_EQ(journal, (Journal{"a", "b"}));
}

TEST_F(EventManagerTest, UnsubscribeRemovesTheLatestEntryOfThatExactPair) {
  Probe a("a", journal), b("b", journal);
  EventManager::onDisplayHint.Subscribe(&a, &Probe::Hear);
  EventManager::onDisplayHint.Subscribe(&b, &Probe::Hear);
  EventManager::onDisplayHint.Subscribe(&a, &Probe::Hear);
  EventManager::onDisplayHint.Subscribe(&a, &Probe::HearOther);

  // The list is a, b, a, a.other at this point; taking out the later a leaves a, b, a.other.
  EventManager::onDisplayHint.Unsubscribe(&a, &Probe::Hear);
  EventManager::InvokeDisplayHint();
  // Removing the first entry would give b, a, a.other; ignoring the operation would drop a.other.
  EXPECT_EQ(journal, (Journal{"a", "b", "a.other"}));
}

// A raise works from the subscribers present when it began. A handler that changes the list
// affects the next raise, not the one in progress.
TEST_F(EventManagerTest, DeliveryKeepsTheListTakenAtTheRaise) {
  Probe first("first", journal), second("second", journal), late("late", journal);
  bool acted = false;
  first.during = [&] {
    // Limits the change to the first raise; without it the second raise would subscribe `late`
    // once more.
    if (acted) return;
    acted = true;
    EventManager::onLineComplete.Subscribe(&late, &Probe::Hear);
    EventManager::onLineComplete.Unsubscribe(&second, &Probe::Hear);
  };
  EventManager::onLineComplete.Subscribe(&first, &Probe::Hear);
  EventManager::onLineComplete.Subscribe(&second, &Probe::Hear);

  EventManager::InvokeLineComplete();
  // `second` was unsubscribed before its turn and still hears this raise, while `late` has to wait
  // for the next.
  EXPECT_EQ(journal, (Journal{"first", "second"}));

  journal.clear();
  EventManager::InvokeLineComplete();
  EXPECT_EQ(journal, (Journal{"first", "late"}));
}

TEST_F(EventManagerTest, NestedRaisesCompleteBeforeTheOuterDeliveryGoesOn) {
  test_support::TraceRecorder trace;
  Probe judge("judge", journal), after("after", journal), tracer("tracer", journal),
      failed("failed", journal);
  judge.during = [] { EventManager::InvokePathCompleted(false); };
  tracer.during = [] { EventManager::InvokeLevelFail(); };
  EventManager::onLineComplete.Subscribe(&judge, &Probe::Hear);
  EventManager::onLineComplete.Subscribe(&after, &Probe::Hear);
  EventManager::onPathCompleted.Subscribe(&tracer, &Probe::HearBool);
  EventManager::onLevelFail.Subscribe(&failed, &Probe::Hear);

  EventManager::InvokeLineComplete();

  EXPECT_EQ(journal, (Journal{"judge", "tracer:false", "failed", "after"}));
  const std::vector<nlohmann::ordered_json> signals = trace.Members("signal");
  ASSERT_EQ(signals.size(), 3u);
  EXPECT_EQ(signals[0]["name"], "onLineComplete");
  EXPECT_EQ(signals[1]["name"], "onPathCompleted");
  EXPECT_EQ(signals[2]["name"], "onLevelFail");
}

TEST_F(EventManagerTest, ASignalRaisedFromItsOwnHandlerIsDeliveredWholeFirst) {
  Probe x("x", journal), y("y", journal);
  int depth = 0;
  x.during = [&] {
    // The inner raise calls x again with depth at 1, which stops the recursion after one level.
    if (depth++ == 0) EventManager::InvokeShowHardLevel();
  };
  EventManager::onShowHardLevel.Subscribe(&x, &Probe::Hear);
  EventManager::onShowHardLevel.Subscribe(&y, &Probe::Hear);

  EventManager::InvokeShowHardLevel();
  // The outer x, then x and y of the inner raise, then the outer y.
  EXPECT_EQ(journal, (Journal{"x", "x", "y", "y"}));
}

TEST_F(EventManagerTest, AFlagReachesEveryHandlerAlike) {
  Probe a("a", journal), b("b", journal), c("c", journal);
  for (Probe* p : {&a, &b, &c}) EventManager::onUiOpen.Subscribe(p, &Probe::HearBool);

  EventManager::InvokeUiOpen(true);
  EventManager::InvokeUiOpen(false);
  EXPECT_EQ(journal, (Journal{"a:true", "b:true", "c:true", "a:false", "b:false", "c:false"}));
}

// Death tests need a process to fork and a thread to raise from: not in the browser build.
#if GTEST_HAS_DEATH_TEST
TEST_F(EventManagerTest, RaisingOffTheMainThreadAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        std::thread other([] { EventManager::InvokeLevelFail(); });
        other.join();
      },
      "onLevelFail called off the main thread");
}
#endif

// Listeners as the game writes them: subscribed while active.
class Listener : public engine::Component {
 public:
  int heard = 0;

 protected:
  void OnEnable() override {
    EventManager::onPathCompleted.Subscribe(this, &Listener::CheckPathCompletion);
  }
  void OnDisable() override {
    // Must name the same owner and operation as OnEnable, since an entry is found by that exact
    // pair.
    EventManager::onPathCompleted.Unsubscribe(this, &Listener::CheckPathCompletion);
  }

 private:
  void CheckPathCompletion(bool /*isPathCompleted*/) { ++heard; }
};

// Acts on another object while the signal is being delivered, as the win handlers do when they
// switch panels and the level object.
class PanelSwitcher : public engine::Component {
 public:
  // May be empty, in which case the signal is ignored; the test clears it between its two raises.
  std::function<void()> action;

 protected:
  void OnEnable() override {
    EventManager::onPathCompleted.Subscribe(this, &PanelSwitcher::SetLevelComplete);
  }
  void OnDisable() override {
    EventManager::onPathCompleted.Unsubscribe(this, &PanelSwitcher::SetLevelComplete);
  }

 private:
  void SetLevelComplete(bool /*isPathCompleted*/) {
    if (action) action();
  }
};

class EventManagerListenerTest : public EventManagerTest {
 protected:
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  // Optional so that TearDown can end it before the fixture is destroyed. It is declared after the
  // clock and the input it uses, so they are built first and destroyed last.
  std::optional<engine::Runtime> runtime{std::in_place, engine::RuntimeConfig{}, clock, input};

  // The order matters: components unsubscribe as the runtime goes down, and the base class then
  // counts what remains.
  void TearDown() override {
    runtime.reset();  // every listener goes inactive
    EventManagerTest::TearDown();
  }
};

TEST_F(EventManagerListenerTest, ListenerSwitchedOffDuringDeliveryHearsThatRaiseOnly) {
  using Switch = void (*)(engine::GameObject&);
  const std::vector<std::pair<const char*, Switch>> cases = {
      {"deactivated", [](engine::GameObject& go) { go.SetActive(false); }},
      {"destroyed", [](engine::GameObject& go) { engine::Destroy(go); }},
  };
  for (const auto& [label, switchOff] : cases) {
    SCOPED_TRACE(label);
    engine::GameObject& hud = runtime->CreateObject("Hud");
    // Subscribes ahead of the listener created below, so the switch happens before the listener's
    // turn in the same delivery.
    PanelSwitcher& switcher = hud.AddComponent<PanelSwitcher>();
    engine::GameObject& level = runtime->CreateObject("Level");
    Listener& listener = level.AddComponent<Listener>();
    switcher.action = [&level, switchOff = switchOff] { switchOff(level); };

    EventManager::InvokePathCompleted(true);
    EXPECT_EQ(listener.heard, 1);
    // The switcher's own entry. The listener's went during the delivery, in both cases without
    // waiting for a frame.
    EXPECT_EQ(EventManager::onPathCompleted.SubscriberCount(), 1u);
    // The level is already switched off or destroyed, so the second raise must not act on it
    // again.
    switcher.action = nullptr;
    EventManager::InvokePathCompleted(true);
    EXPECT_EQ(listener.heard, 1);

    engine::Destroy(hud);
    // Ends the case by letting the destroyed objects be freed. Until here no frame has run since
    // the switch, which is what keeps `listener` readable in the destroyed case.
    runtime->RunFrame();
  }
}

// Forgets to unsubscribe: a programming error that must not become a call into freed memory.
class ForgetfulListener : public engine::Component {
 public:
  void LevelFail() {}

 protected:
  void OnEnable() override {
    EventManager::onLevelFail.Subscribe(this, &ForgetfulListener::LevelFail);
  }
};

TEST_F(EventManagerListenerTest, HandlerWhoseSubscriberIsGoneIsSkippedWithAnError) {
  engine::GameObject& go = runtime->CreateObject("Forgetful");
  ForgetfulListener* forgetful = &go.AddComponent<ForgetfulListener>();
  engine::Destroy(go);
  runtime->RunFrame();  // frees it

  // Starts after the object is freed, so the single error counted below comes from the raise.
  engine::LogCapture log;
  EventManager::InvokeLevelFail();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("onLevelFail"));

  // The component can no longer do this itself, so the test removes the entry by its old address
  // before TearDown counts the subscribers.
  EventManager::onLevelFail.Unsubscribe(forgetful, &ForgetfulListener::LevelFail);
}

}  // namespace
