#include "puzzle/SplineInput.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "puzzle/NodeData.h"

namespace {

using Tavro::Pathlet::NodeData;
using Tavro::Pathlet::SplineInput;

constexpr float Infinity = std::numeric_limits<float>::infinity();

// One world unit per pixel with the world origin at the screen centre (500, 500). Records at
// (0, 0), (30, 0), (30, 30) and a second one at (30, 0), with an unset entry between them.
struct SplineInputTest : ::testing::Test {
  static engine::RuntimeConfig Square() {
    engine::RuntimeConfig config;
    config.screenWidth = config.screenHeight = 1000;
    return config;
  }
  SplineInputTest() {
    engine::Runtime::BuildScope build(rt);
    engine::GameObject& cam = rt.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = 500;
    input = &rt.CreateObject("Input").AddComponent<SplineInput>();
    input->zDepth = 10;
    const engine::Vec3 places[] = {{0, 0, 0}, {30, 0, 0}, {30, 30, 0}, {30, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
      if (i == 2) input->nodesData.push_back(nullptr);
      engine::GameObject& node = rt.CreateObject("Node" + std::to_string(i));
      node.transform().SetPosition(places[i]);
      input->nodesData.push_back(&node.AddComponent<NodeData>());
    }
  }

  void PressAt(float x, float y) {
    pointer.Press({x + 500, y + 500});
    rt.RunFrame();
  }
  // A release the component does not see: it is switched off meanwhile.
  void ReleaseUnseen() {
    input->SetEnabled(false);
    pointer.Release();
    rt.RunFrame();
    input->SetEnabled(true);
  }

  engine::FixedStepClock clock{60};
  engine::ScriptedInput pointer;
  engine::Runtime rt{Square(), clock, pointer};
  SplineInput* input = nullptr;
};

TEST_F(SplineInputTest, PressFindsTheNearestRecordEarliestOnTiesAndReleaseForgetsIt) {
  rt.RunFrame();
  EXPECT_EQ(input->shortestIndex(), -1);
  EXPECT_EQ(input->shortestDistance(), Infinity);

  PressAt(27, 4);  // 5 from the record at (30, 0), which two entries share
  EXPECT_EQ(input->shortestIndex(), 1);
  EXPECT_FLOAT_EQ(input->shortestDistance(), 5);

  pointer.Release();
  rt.RunFrame();
  EXPECT_EQ(input->shortestIndex(), -1);
  EXPECT_EQ(input->shortestDistance(), Infinity);

  PressAt(29, 29);
  EXPECT_EQ(input->shortestIndex(), 3);  // the unset entry is skipped but keeps its place
}

TEST_F(SplineInputTest, SearchIsNotResetBetweenPressesOnlyByARelease) {
  PressAt(1, 0);
  ASSERT_EQ(input->shortestIndex(), 0);
  ReleaseUnseen();

  PressAt(30, 3);  // 3 from a record, but not closer than the stored 1
  EXPECT_EQ(input->shortestIndex(), 0);
  EXPECT_FLOAT_EQ(input->shortestDistance(), 1);
  ReleaseUnseen();

  PressAt(30, 30.5f);  // closer than anything found so far
  EXPECT_EQ(input->shortestIndex(), 3);
  EXPECT_FLOAT_EQ(input->shortestDistance(), 0.5f);
}

}  // namespace
