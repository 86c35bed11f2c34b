#include "puzzle/PathDrawing.h"

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/EventManager.h"

namespace {

using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::PathDrawing;
using Clip = std::pair<double, double>;

// One segment display on a straight spline, with its three materials.
class PathDrawingTest : public ::testing::Test {
 protected:
  PathDrawingTest() : rt(engine::RuntimeConfig{}, clock, input) {
    engine::GameObject& object = rt.CreateObject("Fill");
    object.AddComponent<engine::SplineComputer>().SetPoints({{0, 0, 0}, {4, 0, 0}});
    tube = &object.AddComponent<engine::TubeGenerator>();
    tube->SetClipRange(0, 0);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(basic);
    drawing = &object.AddComponent<PathDrawing>();
    drawing->meshRenderer = &renderer;
    drawing->basicMaterial = basic;
    drawing->failMaterial = fail;
    drawing->filledMaterial = filled;
    rt.RunFrame();
  }

  Clip clip() const { return {tube->clipFrom(), tube->clipTo()}; }
  const std::shared_ptr<engine::Material>& material() const {
    return drawing->meshRenderer->material;
  }

  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt;
  std::shared_ptr<engine::Material> basic = std::make_shared<engine::Material>("basic");
  std::shared_ptr<engine::Material> fail = std::make_shared<engine::Material>("fail");
  std::shared_ptr<engine::Material> filled = std::make_shared<engine::Material>("filled");
  engine::TubeGenerator* tube = nullptr;
  PathDrawing* drawing = nullptr;
};

TEST_F(PathDrawingTest, FailShowsTheHalfFillInTheFailLookThenEmptiesIt) {
  tube->SetClipRange(0, 0.4);
  EventManager::InvokeLevelFail();
  EXPECT_EQ(material(), fail);
  EXPECT_EQ(clip(), Clip(0, 0.4));
  rt.RunFrames(17);
  EXPECT_EQ(material(), fail);
  rt.RunFrame();  // 0.3 s
  EXPECT_EQ(material(), basic);
  EXPECT_EQ(clip(), Clip(0, 0));
}

TEST_F(PathDrawingTest, FilledFlagHoldsThroughTheRecoveryTime) {
  drawing->set_isDrawingComplete(true);
  EXPECT_EQ(clip(), Clip(0, 1));
  EventManager::InvokeLevelFail();
  rt.RunFrames(17);
  EXPECT_TRUE(drawing->isDrawingComplete());
  rt.RunFrame();
  EXPECT_FALSE(drawing->isDrawingComplete());
  EXPECT_EQ(clip(), Clip(0, 0));
}

// Each fail schedules its own reset: a segment filled again between the two is emptied by the
// second one.
TEST_F(PathDrawingTest, TwoFailsWithinTheRecoveryTimeResetTwice) {
  EventManager::InvokeLevelFail();
  rt.RunFrames(6);
  EventManager::InvokeLevelFail();
  rt.RunFrames(12);
  EXPECT_EQ(material(), basic);
  drawing->set_isDrawingComplete(true);
  rt.RunFrames(5);
  EXPECT_TRUE(drawing->isDrawingComplete());
  rt.RunFrame();
  EXPECT_FALSE(drawing->isDrawingComplete());
  EXPECT_EQ(clip(), Clip(0, 0));
}

TEST_F(PathDrawingTest, OnlyACompletedLevelTakesTheFilledLook) {
  tube->SetClipRange(0.2, 1);
  EventManager::InvokePathCompleted(false);
  EXPECT_EQ(material(), basic);
  EXPECT_EQ(clip(), Clip(0.2, 1));
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(material(), filled);
  EXPECT_EQ(clip(), Clip(0.2, 1));
}

TEST_F(PathDrawingTest, InactiveDisplayHearsNoSignals) {
  drawing->gameObject().SetActive(false);
  EventManager::InvokeLevelFail();
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(material(), basic);
  drawing->gameObject().SetActive(true);
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(material(), filled);
}

TEST(PathDrawingSetup, WithoutATubeItSaysSoAndStillResets) {
  engine::LogCapture log;
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);
  auto& drawing = rt.CreateObject("Bare").AddComponent<PathDrawing>();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("no TubeGenerator"));
  EXPECT_EQ(drawing.tubeGenerator(), nullptr);
  drawing.set_isDrawingComplete(true);
  EventManager::InvokeLevelFail();
  rt.RunFrames(18);
  EXPECT_FALSE(drawing.isDrawingComplete());
}

}  // namespace
