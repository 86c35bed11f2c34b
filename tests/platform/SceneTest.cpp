#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/Probe.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::Time;

// "Start" keeps a survivor with a child; "Game" creates a child after a later root, so that
// creation order and hierarchy order differ.
class Scene : public ::testing::Test {
 protected:
  Scene() {
    t.rt.RegisterScene("Start", 0, [this](engine::Runtime&) {
      GameObject& keeper = t.Probed(log, "Keeper").gameObject();
      engine::DontDestroyOnLoad(keeper);
      t.Probed(log, "Child", &keeper);
      t.Probed(log, "Menu", nullptr, menuActions);
    });
    t.rt.RegisterScene("Game", 1, [this](engine::Runtime&) {
      GameObject& board = t.Probed(log, "Board", nullptr, boardActions).gameObject();
      t.Probed(log, "Hud");
      t.Probed(log, "Cell", &board);
    });
    SceneManager::AddSceneLoaded(
        this, [this](const engine::SceneInfo& scene) { log.push_back("loaded " + scene.name); });
  }

  CallLog log;
  TestRuntime t;
  Probe::Actions menuActions;
  Probe::Actions boardActions;
};

TEST_F(Scene, LoadRequestedInAFrameIsCarriedOutAtTheStartOfTheNext) {
  menuActions.update = [](Probe&) {
    if (Time::frameCount() != 2) return;
    SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  };
  SceneManager::LoadScene(0);
  t.Frame(log);
  engine::Ref<GameObject> menu = t.rt.FindObject("Menu");
  t.Frame(log);
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  t.Frame(log);

  EXPECT_EQ(log, (CallLog{"frame 1",        "Keeper.Awake", "Keeper.OnEnable", "Child.Awake",
                          "Child.OnEnable", "Menu.Awake",   "Menu.OnEnable",   "loaded Start",
                          "Keeper.Start",   "Child.Start",  "Menu.Start",      "Keeper.Update",
                          "Child.Update",   "Menu.Update",  "frame 2",         "Keeper.Update",
                          "Child.Update",   "Menu.Update",  "frame 3",         "Menu.OnDisable",
                          "Menu.OnDestroy", "Board.Awake",  "Board.OnEnable",  "Cell.Awake",
                          "Cell.OnEnable",  "Hud.Awake",    "Hud.OnEnable",    "loaded Game",
                          "Board.Start",    "Cell.Start",   "Hud.Start",       "Keeper.Update",
                          "Child.Update",   "Board.Update", "Cell.Update",     "Hud.Update"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "Game");
  EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
  EXPECT_FALSE(menu);
  EXPECT_NE(t.rt.FindObject("Keeper/Child"), nullptr);
}

engine::Routine AwaitLoad(std::shared_ptr<engine::AsyncOperation> op, CallLog& log) {
  // The op parameter lives in the coroutine's frame and keeps the operation alive, so the
  // condition can hold a plain pointer to it.
  const engine::AsyncOperation* load = op.get();
  co_await engine::WaitUntil{[load] { return load->isDone; }};
  log.push_back("done@" + std::to_string(Time::frameCount()));
}

TEST_F(Scene, AsyncLoadReportsNotDoneUntilItIsCarriedOut) {
  std::shared_ptr<engine::AsyncOperation> op;
  menuActions.update = [&](Probe&) {
    if (Time::frameCount() != 2) return;
    op = SceneManager::LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone);
    // The routine runs on Keeper because Menu is destroyed by the load, which would stop the
    // routine before it could report.
    t.rt.FindObject("Keeper")->GetComponent<Probe>()->StartRoutine(AwaitLoad(op, log));
  };
  SceneManager::LoadScene(0);
  t.rt.RunFrames(2);
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone);
  log.clear();
  t.rt.RunFrame();

  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(log.back(), "done@3");
}

// Awake and OnEnable of a loaded scene belong to the frame that loads it: waits started there
// count from that frame, like waits started anywhere else in it.
TEST_F(Scene, WaitsStartedWhileLoadingCountFromTheLoadingFrame) {
  std::vector<std::string> marks;
  auto mark = [&marks](const std::string& what) {
    marks.push_back(what + "@" + std::to_string(Time::frameCount()));
  };
  struct NextFrameRoutine {
    // Taken by value, so the coroutine's frame keeps its own copy of the callable across the wait.
    static engine::Routine Run(std::function<void(const std::string&)> mark) {
      co_await engine::NextFrame{};
      mark("resumed");
    }
  };
  boardActions.awake = [&](Probe& board) {
    mark("awake");
    board.Invoke("Ring", 0.3f, [&] { mark("ring"); });
  };
  boardActions.enable = [&](Probe& board) { board.StartRoutine(NextFrameRoutine::Run(mark)); };
  t.rt.RunFrames(2);
  // Carried out in frame 3: the routine resumes one frame later, in 4, and the 0.3 s call comes 18
  // frames later, in 21.
  SceneManager::LoadScene(1);
  t.rt.RunFrames(30);

  EXPECT_EQ(marks, (std::vector<std::string>{"awake@3", "resumed@4", "ring@21"}));
}

TEST_F(Scene, UnregisteredScenesLogAnErrorAndChangeNothing) {
  SceneManager::LoadScene(0);
  t.rt.RunFrame();
  engine::LogCapture capture;
  SceneManager::LoadScene("Nowhere");
  // Each unknown name or index costs one error and leaves no load pending for the next frame.
  SceneManager::LoadScene(7);
  t.rt.RunFrame();

  EXPECT_EQ(capture.CountErrors(), 2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  EXPECT_NE(t.rt.FindObject("Menu"), nullptr);
}

TEST_F(Scene, OnlyRootObjectsCanBeMarkedToSurvive) {
  SceneManager::LoadScene(0);
  t.rt.RunFrame();
  GameObject& menu = *t.rt.FindObject("Menu");
  GameObject& item = t.rt.CreateObject("Item", &menu);
  engine::LogCapture capture;
  // Item has a parent, so the call is refused with one error and Item goes with Menu at the next
  // load.
  engine::DontDestroyOnLoad(item);
  EXPECT_EQ(capture.CountErrors(), 1);
  SceneManager::LoadScene(1);
  t.rt.RunFrame();

  EXPECT_EQ(t.rt.FindObject("Menu"), nullptr);
  EXPECT_EQ(t.rt.RootObjects().size(), 3u);  // Keeper, Board, Hud
}

TEST(SceneTemplates, InstantiateBuildsActiveObjectsUnderTheParentThenWakesThem) {
  CallLog log;
  TestRuntime t;
  engine::Resources& resources = t.rt.resources();
  // The prefix picks the loader, which receives the full path: the probe's tag comes out as
  // "Levels/12". The "built" entry comes before any Awake, since waking waits until the loader has
  // returned.
  resources.RegisterLoader(
      "Levels/", [&](engine::Runtime&, std::string_view path, GameObject* parent) {
        GameObject& level = t.Probed(log, std::string(path), parent).gameObject();
        t.Probed(log, "Cell", &level);
        log.push_back("built");
        return &level;
      });
  // Fails half way, after building part of its hierarchy.
  resources.RegisterLoader("Broken/", [&](engine::Runtime&, std::string_view, GameObject* parent) {
    GameObject& part = t.Probed(log, "Part", parent).gameObject();
    t.Probed(log, "PartChild", &part);
    engine::Log::Error("Broken/1 is not a template");
    return static_cast<GameObject*>(nullptr);
  });
  GameObject& board = t.rt.CreateObject("Board");

  GameObject* level = engine::Resources::Instantiate("Levels/12", &board);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->parent(), &board);
  EXPECT_TRUE(level->activeInHierarchy());
  EXPECT_EQ(log, (CallLog{"built", "Levels/12.Awake", "Levels/12.OnEnable", "Cell.Awake",
                          "Cell.OnEnable"}));

  // One path has no loader, and the other has a loader that logs its own error, to which
  // Instantiate adds none, so each gives exactly one.
  for (std::string_view path : {"Nope/1", "Broken/1"}) {
    SCOPED_TRACE(path);
    engine::LogCapture capture;
    EXPECT_EQ(engine::Resources::Instantiate(path, &board), nullptr);
    EXPECT_EQ(capture.CountErrors(), 1);
  }
  // Nothing of the failed template woke, and it is gone once the frame ends.
  EXPECT_EQ(log.size(), 5u);
  t.rt.RunFrame();
  // The one child left is the level made by the first, successful call.
  EXPECT_EQ(board.children().size(), 1u);
  EXPECT_EQ(board.Find("Part"), nullptr);
}

}  // namespace
}  // namespace platform_test
