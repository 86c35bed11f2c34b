#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Store.h"
#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::GameObject;
using engine::Runtime;

class Lifecycle : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) t.Frame(log);
  }

  // Declared before the runtime, so it is destroyed after it and can still take the notes made
  // during teardown.
  CallLog log;
  TestRuntime t;
};

// Awake waits for the object to be active in the hierarchy, not merely by its own flag: C gets its
// first callbacks when P is switched on. They run inside SetActive, while Start waits for frame 2.
// The second switch off and on repeats only OnDisable and OnEnable.
TEST_F(Lifecycle, ObjectCreatedInactiveGetsNothingUntilItFirstBecomesActive) {
  GameObject* parent = nullptr;
  {
    Runtime::BuildScope build(t.rt);
    parent = &t.rt.CreateObject("P");
    parent->SetActive(false);
    parent->AddComponent<Probe>(log, "P");
    t.Probed(log, "C", parent);  // active itself, inactive in the hierarchy
  }
  t.Frame(log);
  parent->SetActive(true);
  t.Frame(log);
  parent->SetActive(false);
  parent->SetActive(true);

  EXPECT_EQ(log, (CallLog{"frame 1", "P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "frame 2",
                          "P.Start", "C.Start", "P.Update", "C.Update", "P.OnDisable",
                          "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

// H is switched off before the scope closes, so it gets no callback at all, and switching the
// parent back on leaves its own flag false. C keeps its own flag true throughout and comes back
// with P, without a second Awake or Start.
TEST_F(Lifecycle, DeactivatingAParentDisablesDescendantsAndKeepsTheirOwnFlags) {
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  GameObject* hidden = nullptr;
  {
    Runtime::BuildScope build(t.rt);
    parent = &t.Probed(log, "P").gameObject();
    child = &t.Probed(log, "C", parent).gameObject();
    hidden = &t.Probed(log, "H", parent).gameObject();
    hidden->SetActive(false);
  }
  t.Frame(log);
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(hidden->activeSelf());
  t.Frame(log);
  parent->SetActive(true);
  t.Frame(log);

  EXPECT_FALSE(hidden->activeInHierarchy());
  EXPECT_EQ(log,
            (CallLog{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "frame 1", "P.Start",
                     "C.Start", "P.Update", "C.Update", "P.OnDisable", "C.OnDisable", "frame 2",
                     "P.OnEnable", "C.OnEnable", "frame 3", "P.Update", "C.Update"}));
}

// A's Awake runs as the scope closes and switches off the object in the middle of waking it, so A
// misses its OnEnable, and B and K are not woken. The next activation resumes from there: A gets
// OnEnable without another Awake, then B and K get both.
TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectHoldsBackTheRestUntilTheNextActivation) {
  GameObject* object = nullptr;
  {
    Runtime::BuildScope build(t.rt);
    object = &t.rt.CreateObject("O");
    object->AddComponent<Probe>(
        log, "A", Probe::Actions{.awake = [](Probe& p) { p.gameObject().SetActive(false); }});
    object->AddComponent<Probe>(log, "B");
    t.Probed(log, "K", object);
  }
  t.Frame(log);
  object->SetActive(true);
  t.Frame(log);

  EXPECT_EQ(log, (CallLog{"A.Awake", "frame 1", "A.OnEnable", "B.Awake", "B.OnEnable", "K.Awake",
                          "K.OnEnable", "frame 2", "A.Start", "B.Start", "K.Start", "A.Update",
                          "B.Update", "K.Update"}));
}

// B wakes inside A's Update in frame 2 but waits until frame 3 for Start and its first Update. C
// is switched off before its turn, so frame 2 has no C.Update.
TEST_F(Lifecycle, ObjectsActivatedOrDeactivatedInsideUpdateChangeAtOnce) {
  Probe *b = nullptr, *c = nullptr;  // activated and deactivated by A
  {
    Runtime::BuildScope build(t.rt);
    t.Probed(log, "A", nullptr, {.update = [&](Probe&) {
               if (engine::Time::frameCount() != 2) return;
               b->gameObject().SetActive(true);
               c->gameObject().SetActive(false);  // later in the Update order
             }});
    b = &t.Probed(log, "B");
    b->gameObject().SetActive(false);
    c = &t.Probed(log, "C");
  }
  log.clear();
  Frames(3);

  EXPECT_EQ(log, (CallLog{"frame 1", "A.Start", "C.Start", "A.Update", "C.Update", "frame 2",
                          "A.Update", "B.Awake", "B.OnEnable", "C.OnDisable", "frame 3", "B.Start",
                          "A.Update", "B.Update"}));
}

// A changes the tree while it is being woken: L is switched off before its turn and never wakes,
// and H is switched on in time to wake in the same pass. No frame is needed.
TEST_F(Lifecycle, ObjectsActivatedOrDeactivatedInsideOnEnableChangeAtOnce) {
  GameObject* later = nullptr;
  GameObject* hidden = nullptr;
  {
    Runtime::BuildScope build(t.rt);
    GameObject& root = t.Probed(log, "R").gameObject();
    t.Probed(log, "A", &root, {.enable = [&](Probe&) {
               later->SetActive(false);
               hidden->SetActive(true);
             }});
    later = &t.Probed(log, "L", &root).gameObject();
    hidden = &t.Probed(log, "H", &root).gameObject();
    hidden->SetActive(false);
  }

  EXPECT_EQ(log,
            (CallLog{"R.Awake", "R.OnEnable", "A.Awake", "A.OnEnable", "H.Awake", "H.OnEnable"}));
}

// Update order is the order of becoming active, so a re-enabled component moves to the end.
TEST_F(Lifecycle, UpdateOrderFollowsActivationAndRuntimeAdditionsJoinAtTheEnd) {
  Probe* b = nullptr;
  {
    Runtime::BuildScope build(t.rt);
    t.Probed(log, "A", nullptr, {.update = [&](Probe& a) {
               if (engine::Time::frameCount() == 2) a.gameObject().AddComponent<Probe>(log, "N");
             }});
    b = &t.Probed(log, "B");
    t.Probed(log, "C");
  }
  log.clear();
  t.Frame(log);
  // Off and on moves B behind C, giving A, C, B. N, added during frame 2, joins behind B and gets
  // its Start and first Update in frame 3.
  b->SetEnabled(false);
  b->SetEnabled(true);
  Frames(2);

  EXPECT_EQ(log,
            (CallLog{"frame 1",    "A.Start",     "B.Start",    "C.Start", "A.Update", "B.Update",
                     "C.Update",   "B.OnDisable", "B.OnEnable", "frame 2", "A.Update", "N.Awake",
                     "N.OnEnable", "C.Update",    "B.Update",   "frame 3", "N.Start",  "A.Update",
                     "C.Update",   "B.Update",    "N.Update"}));
}

// The usual case: Awake adds a helper component and finishes setting up before OnEnable.
TEST_F(Lifecycle, ComponentAddedInsideAwakeDoesNotPullTheAddersOnEnableForward) {
  // No BuildScope is open here, so the object wakes before Probed returns, and B wakes inside
  // AddComponent.
  t.Probed(log, "A", nullptr, {.awake = [&](Probe& a) {
             a.gameObject().AddComponent<Probe>(log, "B");
             a.Note("AwakeDone");
           }});

  EXPECT_EQ(log, (CallLog{"A.Awake", "B.Awake", "B.OnEnable", "A.AwakeDone", "A.OnEnable"}));
}

// Destroy hides the object and its children from lookups at once, and B and C also miss their
// Update in frame 2. OnDisable reaches both before OnDestroy reaches either.
TEST_F(Lifecycle, ObjectDestroyedDuringAFrameIsDisabledDestroyedAndGoneAtItsEnd) {
  GameObject* doomed = nullptr;
  {
    Runtime::BuildScope build(t.rt);
    t.Probed(log, "A", nullptr, {.update = [&](Probe&) {
               if (engine::Time::frameCount() != 2) return;
               engine::Destroy(*doomed);
               EXPECT_EQ(t.rt.FindObject("B"), nullptr);
               EXPECT_EQ(t.rt.FindObject("B/C"), nullptr);
               EXPECT_EQ(doomed->GetComponent<Probe>(), nullptr);
               EXPECT_EQ(doomed->GetComponentInChildren<Probe>(), nullptr);
             }});
    doomed = &t.Probed(log, "B").gameObject();
    t.Probed(log, "C", doomed);
  }
  // The raw pointers dangle once the objects are gone, so the checks at the end use Ref, which
  // turns false when its target is destroyed.
  engine::Ref<GameObject> object = doomed;
  engine::Ref<Probe> child = doomed->children().front()->GetComponent<Probe>();
  log.clear();
  Frames(2);

  EXPECT_EQ(log, (CallLog{"frame 1", "A.Start", "B.Start", "C.Start", "A.Update", "B.Update",
                          "C.Update", "frame 2", "A.Update", "B.OnDisable", "C.OnDisable",
                          "B.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(object);
  EXPECT_FALSE(child);
  EXPECT_EQ(t.rt.RootObjects().size(), 1u);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheOthersOnItsObject) {
  GameObject& object = t.rt.CreateObject("O");
  Probe& first = object.AddComponent<Probe>(log, "A");
  Probe& second = object.AddComponent<Probe>(log, "B");
  engine::Ref<Probe> ref = first;
  t.Frame(log);
  log.clear();
  // Outside a frame the destruction is not put off: both callbacks are logged before "frame 2".
  // After this line first must not be used, so ref is checked instead.
  engine::Destroy(first);
  EXPECT_EQ(object.GetComponent<Probe>(), &second);
  t.Frame(log);

  EXPECT_EQ(log, (CallLog{"A.OnDisable", "A.OnDestroy", "frame 2", "B.Update"}));
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, PauseAndResumeAreSentOnlyOnRealChanges) {
  t.Probed(log, "A");
  t.Probed(log, "B");
  log.clear();
  // Four calls make only two changes of state, so each probe hears one pause and one resume.
  t.rt.SetPaused(true);
  t.rt.SetPaused(true);
  t.rt.SetPaused(false);
  t.rt.SetPaused(false);

  EXPECT_EQ(log, (CallLog{"A.Pause(true)", "B.Pause(true)", "A.Pause(false)", "B.Pause(false)"}));
}

// The game hears one pause however the background and a covering screen overlap, and resumes
// only when neither holds it any more.
TEST_F(Lifecycle, BackgroundAndCoveredTogetherGiveOnePauseAndOneResume) {
  t.Probed(log, "A");
  log.clear();
  t.rt.SetCovered(true);
  t.rt.SetPaused(true);
  t.rt.SetPaused(false);  // back from the background to a covered game: no resume
  EXPECT_EQ(log, (CallLog{"A.Pause(true)"}));
  EXPECT_TRUE(t.rt.paused());
  t.rt.SetPaused(true);
  t.rt.SetCovered(false);  // uncovered while in the background: still paused
  EXPECT_EQ(log, (CallLog{"A.Pause(true)"}));
  t.rt.SetPaused(false);

  EXPECT_EQ(log, (CallLog{"A.Pause(true)", "A.Pause(false)"}));
  EXPECT_FALSE(t.rt.paused());
  EXPECT_FALSE(t.rt.covered());
}

TEST_F(Lifecycle, CoveringAloneIsAPauseThatExtensionsHearToo) {
  struct Listener final : engine::RuntimeExtension {
    explicit Listener(Runtime&) {}
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
  };
  Listener& listener = t.rt.Extension<Listener>();
  t.Probed(log, "A");
  log.clear();
  t.rt.SetCovered(true);
  t.rt.SetCovered(true);
  t.rt.SetCovered(false);

  EXPECT_EQ(log, (CallLog{"A.Pause(true)", "A.Pause(false)"}));
  EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
}

TEST(LifecycleQuit, QuitNotifiesThenTearsEverythingDownThenWritesTheStore) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("pathlet-lifecycle-quit-" + test_support::ProcessTag());
  fs::remove_all(dir);
  CallLog log;
  {
    engine::RuntimeConfig config;
    config.appName = "lifecycle-test";
    config.dataDirectory = dir;
    TestRuntime t(60, config);
    GameObject& root =
        t.Probed(log, "A", nullptr,
                 {.destroy = [](Probe&) { engine::PlayerPrefs::SetInt("saved", 7); }})
            .gameObject();
    t.Probed(log, "B", &root);
    t.Frame(log);
    log.clear();

    t.rt.Quit();
    t.Frame(log);  // nothing runs once the app has quit

    EXPECT_EQ(log, (CallLog{"A.Quit", "B.Quit", "A.OnDisable", "B.OnDisable", "A.OnDestroy",
                            "B.OnDestroy", "frame 2"}));
    EXPECT_TRUE(t.rt.RootObjects().empty());
    engine::KeyValueStore disk(dir, config.appName);
    disk.Open();
    EXPECT_EQ(disk.GetInt("saved", 0), 7);
  }
  fs::remove_all(dir);
}

// A data folder that cannot be written (a file stands in its place): the game goes on with its
// values in memory, and ten seconds of frames that each change a value cost one error line.
TEST(LifecycleStore, AnUnwritableDataFolderIsOneErrorLineNotOneAFrame) {
  test_support::TempDir root;
  const std::filesystem::path dir = root.path() / "data";
  { std::ofstream(dir) << "not a folder"; }
  engine::LogCapture errors;
  engine::RuntimeConfig config;
  config.appName = "lifecycle-test";
  config.dataDirectory = dir;
  CallLog log;  // outlives the runtime, whose teardown still notes into it
  TestRuntime t(60, config);
  t.Probed(log, "Counter", nullptr, {.update = [](Probe&) {
             engine::PlayerPrefs::SetInt("frames", engine::Time::frameCount());
           }});
  t.rt.RunFrames(600);
  EXPECT_EQ(errors.CountErrors(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frames"), 600);  // kept in memory
}

// The frame does not wait for the store's writer thread, but pausing does: a paused app may be
// killed, so its values are in the file before SetPaused returns, and in the file again at quit.
TEST(LifecycleStore, PauseAndQuitLeaveTheLastFramesValuesInTheFile) {
  test_support::TempDir root;
  engine::RuntimeConfig config;
  config.appName = "lifecycle-test";
  config.dataDirectory = root.path() / "data";
  const auto onDisk = [&] {
    engine::KeyValueStore file(*config.dataDirectory, config.appName);
    file.Open();
    return file.GetInt("frames", -1);
  };
  CallLog log;
  int lastSet = 0;
  TestRuntime t(60, config);
  t.Probed(log, "Counter", nullptr, {.update = [&lastSet](Probe&) {
             lastSet = engine::Time::frameCount();
             engine::PlayerPrefs::SetInt("frames", lastSet);
           }});
  t.rt.RunFrames(30);
  t.rt.SetPaused(true);
  EXPECT_EQ(onDisk(), lastSet);
  t.rt.SetPaused(false);
  t.rt.RunFrames(10);
  t.rt.Quit();
  EXPECT_EQ(onDisk(), lastSet);
  EXPECT_GE(lastSet, 39);
}

}  // namespace
}  // namespace platform_test
