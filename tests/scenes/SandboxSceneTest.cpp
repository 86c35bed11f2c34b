#include "scenes/SandboxScene.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "flow/PrefsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/internal/EventSystem.h"
#include "puzzle/InputHandling.h"
#include "puzzle/PuzzleHarness.h"
#include "services/GameManager.h"
#include "shell/CameraScreenResolution.h"
#include "support/TempDir.h"

namespace {

using scenes::SandboxScene;
using Tavro::Pathlet::EventManager;

// Counts instead of finding the first match, so a duplicate root left behind by a second load
// shows up as 2.
int CountRoots(engine::Runtime& rt, const std::string& name) {
  int n = 0;
  for (engine::GameObject* root : rt.RootObjects())
    if (root->name() == name) ++n;
  return n;
}

class SandboxSceneTest : public ::testing::Test {
 protected:
  // Config() reads dir while rt is being initialised, which works because dir is declared before
  // rt; moving rt above it would read an unconstructed member. The two level files are written
  // after the runtime exists, but before a test can call LoadLevel. Only numbers 1 and 2 have a
  // file.
  SandboxSceneTest() : rt(Config(), clock, input) {
    std::filesystem::create_directories(dir.path() / "Levels");
    std::ofstream(dir.path() / "Levels" / "1.json") << puzzle_test::FixtureText("triangle");
    std::ofstream(dir.path() / "Levels" / "2.json") << puzzle_test::FixtureText("star");
  }
  engine::RuntimeConfig Config() {
    engine::RuntimeConfig config;
    config.resourceDirectory = dir.path();
    return config;
  }

  test_support::TempDir dir{"pathlet-sandbox"};
  engine::LogCapture log;
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt;
};

TEST_F(SandboxSceneTest, OpensWithCameraRootObjectAndPlayArea) {
  SandboxScene sandbox(rt);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), scenes::SandboxSceneName);
  ASSERT_NE(sandbox.camera(), nullptr);
  EXPECT_EQ(engine::Camera::main(), sandbox.camera());
  EXPECT_EQ(sandbox.camera()->transform().position().z, -6);
  EXPECT_EQ(sandbox.camera()->backgroundColor, sandbox.look().backgroundColor);
  // The expected size comes from the width-to-height ratio of a 1080 by 1920 portrait screen,
  // which is 0.5625.
  EXPECT_EQ(sandbox.camera()->orthographicSize,
            CameraScreenResolution::OrthoSizeFor(1080.f / 1920));
  ASSERT_NE(GameManager::instance, nullptr);
  ASSERT_NE(sandbox.playArea(), nullptr);
  // The surface covers the screen.
  EXPECT_EQ(engine::EventSystem::Raycast({5, 5}), &sandbox.playArea()->gameObject());
  // This point lies 5 pixels inside the far corner, so together with the one at (5, 5) it shows
  // that the surface spans both dimensions.
  EXPECT_EQ(engine::EventSystem::Raycast({1075, 1915}), &sandbox.playArea()->gameObject());
  EXPECT_EQ(sandbox.levelRoot(), nullptr);
  EXPECT_EQ(log.CountErrors(), 0);

  // A second sandbox reuses the root object that survives.
  SandboxScene again(rt);
  EXPECT_EQ(CountRoots(rt, "GameManager"), 1);
  EXPECT_EQ(CountRoots(rt, "Main Camera"), 1);
  EXPECT_EQ(sandbox.camera(), nullptr);  // the first one's scene is gone
  EXPECT_NE(again.camera(), nullptr);
}

TEST_F(SandboxSceneTest, WithoutRootObjectTheTracerKeepsItsOwnShare) {
  // The first option leaves the root object out, and no replacement look is given.
  SandboxScene sandbox(rt, SandboxScene::Options{false, std::nullopt});
  EXPECT_EQ(GameManager::instance, nullptr);
  ASSERT_TRUE(sandbox.LoadLevel(1));
  rt.RunFrame();
  // A GameManager starts with an autoCompleteRange of 80, so 90 can only be the tracer's own
  // value.
  EXPECT_EQ(sandbox.tracer()->autoCompleteRange, 90);
}

TEST_F(SandboxSceneTest, LoadsLevelsByNumberOrTextAndKeepsTheLevelOnARefusal) {
  SandboxScene sandbox(rt);
  ASSERT_TRUE(sandbox.LoadLevel(1));
  // A Ref tests false once its object is destroyed, so it can be checked after the level is
  // replaced, when a raw pointer would dangle.
  engine::Ref<engine::GameObject> first = sandbox.levelRoot();
  EXPECT_EQ(sandbox.pathDrawings().size(), 3u);
  ASSERT_NE(sandbox.tracer(), nullptr);
  ASSERT_NE(sandbox.levelManager(), nullptr);
  ASSERT_NE(sandbox.hintManager(), nullptr);

  // No file exists for 9 and the lone brace is incomplete JSON. Each refusal logs one error,
  // giving 2, and the level root stays the very same object.
  EXPECT_FALSE(sandbox.LoadLevel(9));
  EXPECT_FALSE(sandbox.LoadLevelText("{", "broken.json"));
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_EQ(sandbox.levelRoot(), first.get());

  ASSERT_TRUE(sandbox.LoadLevelText(puzzle_test::FixtureText("loose_end"), "loose_end.json"));
  // The frame comes before the checks so that the removal of the old level root is finished;
  // afterwards one root with that name is left.
  rt.RunFrame();
  EXPECT_FALSE(first);
  EXPECT_EQ(CountRoots(rt, scenes::LevelRootName), 1);
  EXPECT_EQ(sandbox.pathDrawings().size(), 3u);
  ASSERT_TRUE(sandbox.LoadLevel(2));
  EXPECT_EQ(sandbox.pathDrawings().size(), 5u);
}

// A skip reloads the active scene: the sandbox comes back with the same drawing, the counters
// advance and the root object is the same one.
TEST_F(SandboxSceneTest, SkipReloadsTheSandboxWithTheSameLevel) {
  SandboxScene sandbox(rt);
  ASSERT_TRUE(sandbox.LoadLevel(2));
  rt.RunFrame();
  GameManager* root = GameManager::instance;
  // The level root is held by a Ref because the reload destroys it, while the GameManager pointer
  // above stays valid across the reload.
  engine::Ref<engine::GameObject> before = sandbox.levelRoot();
  const int number = engine::PlayerPrefs::GetInt(Tavro::Pathlet::PrefsHandler::CurrentLevelNumber);
  EventManager::InvokeSkipLevel();
  rt.RunFrame();
  EXPECT_FALSE(before);
  ASSERT_NE(sandbox.levelRoot(), nullptr);
  EXPECT_EQ(sandbox.pathDrawings().size(), 5u);
  EXPECT_EQ(GameManager::instance, root);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Tavro::Pathlet::PrefsHandler::CurrentLevelNumber),
            number + 1);

  // And it plays: a stroke on the reloaded level fills.
  input.Press(sandbox.ScreenPoint(sandbox.levelRoot()->Find("Junction 0")->transform().position()));
  // The scripted press is seen by the components only when a frame runs.
  rt.RunFrame();
  EXPECT_TRUE(sandbox.tracer()->isDragStart());
}

TEST_F(SandboxSceneTest, ScreenAndWorldPointsRoundTrip) {
  SandboxScene sandbox(rt);
  engine::Vec3 world{2.5f, -3.25f, 0};
  engine::Vec3 back = sandbox.WorldPoint(sandbox.ScreenPoint(world));
  // The trip through screen coordinates rounds the floats, so x and y get a small tolerance, while
  // z must come back as exactly 0.
  EXPECT_NEAR(back.x, world.x, 1e-4);
  EXPECT_NEAR(back.y, world.y, 1e-4);
  EXPECT_EQ(back.z, 0);
}

}  // namespace
