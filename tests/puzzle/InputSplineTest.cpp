#include "puzzle/InputSpline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "puzzle/ConnectedPoints.h"
#include "puzzle/SplineInput.h"
#include "scenes/internal/PrototypeScene.h"
#include "support/TestRuntime.h"

namespace {

using engine::Vec3;
using Tavro::Pathlet::ConnectedPoints;
using Tavro::Pathlet::InputSpline;
using Strings = std::vector<std::string>;

// One world unit per pixel, the screen centre on the world origin: a screen point is the world
// point plus (500, 500), so every logged number below is exact.
engine::RuntimeConfig Square() {
  engine::RuntimeConfig config;
  config.screenWidth = 1000;
  config.screenHeight = 1000;
  return config;
}

// Joints            neighbours
//  2 (100,200)  4    0: 2, 1, 3   (2 listed first, for the tie)
//  |                 1: 0, 4
//  0 (100,0) -- 1    2: 0
//  |                 3: none
//  3 (-100,0)        4: no entry at all
struct InputSplineTest : ::testing::Test {
  InputSplineTest() {
    engine::Runtime::BuildScope build(t.rt);
    engine::GameObject& cam = t.rt.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    // Half the height of the view: 1000 world units over 1000 pixels gives the one-to-one scale.
    cam.AddComponent<engine::Camera>().orthographicSize = 500;

    engine::GameObject& splineObject = t.rt.CreateObject("Spline");
    // Shifted so that local and world positions differ: the local point (1, 2, 0) has to be logged
    // as (11.00, 2.00, 0.00).
    splineObject.transform().SetPosition({10, 0, 0});
    splineObject.AddComponent<engine::SplineComputer>().SetPoints(
        {{1, 2, 0}, {3, 4.567f, 0}, {5, -1, 0}});

    engine::GameObject& points = t.rt.CreateObject("Points");
    pointLine = &points.AddComponent<engine::LineRenderer>();
    // A joint's number is its index in this list.
    pointLine->SetPositions({{100, 0, 0}, {300, 0, 0}, {100, 200, 0}, {-100, 0, 0}, {300, 200, 0}});
    drawingLine = &t.rt.CreateObject("Drawing").AddComponent<engine::LineRenderer>();
    sphere = &t.rt.CreateObject("Sphere").transform();

    input = &t.rt.CreateObject("Input").AddComponent<InputSpline>();
    input->splineComputer = splineObject.GetComponent<engine::SplineComputer>();
    input->pointLine = pointLine;
    input->drawingLine = drawingLine;
    input->sphere = sphere;
    // The camera stands at z = -10, so this depth puts the pointer on the z = 0 plane of the
    // joints.
    input->zDepth = 10;
    // Indexed by joint. There are four lists for five joints, which leaves joint 4 without an
    // entry, and the order inside a list decides ties.
    const std::vector<std::vector<int>> links = {{2, 1, 3}, {0, 4}, {0}, {}};
    for (size_t i = 0; i < links.size(); ++i) {
      auto& c =
          t.rt.CreateObject("Joint" + std::to_string(i), &points).AddComponent<ConnectedPoints>();
      c.connectedPointArray = links[i];
      // Pushed in joint order, because an entry is matched to its joint by position.
      input->connectedPointsData.push_back(&c);
    }
  }

  void PressAt(float worldX, float worldY) {
    // The shift turns a world point into a screen point: (101.5, 2) becomes (601.5, 502). The
    // frame that follows lets the component see the press.
    t.input.Press({worldX + 500, worldY + 500});
    t.rt.RunFrame();
  }
  // Moves the held pointer without a new press, so the joint chosen by the press stays the start
  // of the line.
  void DragTo(float worldX, float worldY) {
    t.input.Move({worldX + 500, worldY + 500});
    t.rt.RunFrame();
  }
  void Release() {
    t.input.Release();
    t.rt.RunFrame();
  }
  Strings Lines() const {
    Strings out;
    for (const auto& line : log.lines()) out.push_back(line.text);
    return out;
  }
  Strings LinesStartingWith(const std::string& prefix) const {
    Strings out;
    for (const auto& line : log.lines())
      if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
    return out;
  }

  // Declared before the runtime, so it is already capturing when the scene is built.
  engine::LogCapture log;
  platform_test::TestRuntime t{60, Square()};
  engine::LineRenderer* pointLine = nullptr;
  engine::LineRenderer* drawingLine = nullptr;
  engine::Transform* sphere = nullptr;
  InputSpline* input = nullptr;
};

struct Scored {
  float score;
  int point;
  float angle, vectorAngle;
};

// Reads one "DotProduct: ..." line; the values are compared with a tolerance, the wording exactly.
Scored ParseScore(const std::string& line) {
  Scored s{};
  char tail = 0;
  // The trailing %c should find nothing: a line that ends after the fourth number gives 4, while
  // extra text after it gives 5 and fails the check.
  int read = std::sscanf(line.c_str(), "DotProduct: %f point: %d angle: %fvectorAngle: %f%c",
                         &s.score, &s.point, &s.angle, &s.vectorAngle, &tail);
  EXPECT_EQ(read, 4) << line;
  return s;
}

TEST_F(InputSplineTest, FirstFrameLogsTheSplinePointsInWorldSpace) {
  t.rt.RunFrame();
  EXPECT_EQ(Lines(), (Strings{"Point Position 0 : (11.00, 2.00, 0.00)",
                              "Point Position 1 : (13.00, 4.57, 0.00)",
                              "Point Position 2 : (15.00, -1.00, 0.00)"}));
}

TEST_F(InputSplineTest, PressLogsAndDragDrawsTowardsTheBestMatchingNeighbour) {
  // Gets the spline's point lines out of the way, so that the press writes the first line of the
  // log.
  t.rt.RunFrame();
  log.Clear();

  PressAt(101.5f, 2);  // 2.5 from joint 0, heading (0.6, 0.8): joint 2 is the best match
  EXPECT_EQ(Lines().at(0),
            "Mouse down: (601.50, 502.00, 0.00) worldPoint: (101.50, 2.00, 0.00) lineCount: 5");
  EXPECT_EQ(Lines().at(1),
            "Shortest Near Point is: 0 distance: 2.5Point Pos: (100.00, 0.00, 0.00)");
  EXPECT_EQ(sphere->position(), (Vec3{100, 0, 0}));
  EXPECT_TRUE(input->isToStartDraw());

  Strings scores = LinesStartingWith("DotProduct: ");
  ASSERT_EQ(scores.size(), 3u);  // neighbours in their listed order
  // The score is the dot product of the heading (0.6, 0.8) and the unit vector to the neighbour,
  // and the angle is its arc cosine: 0.8 gives 36.87 degrees. vectorAngle matches the neighbour's
  // position as seen from the world origin: joint 2 at (100, 200) gives 63.43 degrees.
  const Scored expected[] = {
      {0.8f, 2, 36.869898f, 63.434949f}, {0.6f, 1, 53.130102f, 0}, {-0.6f, 3, 126.869898f, 180}};
  for (size_t i = 0; i < 3; ++i) {
    Scored s = ParseScore(scores[i]);
    EXPECT_NEAR(s.score, expected[i].score, 1e-5) << scores[i];
    EXPECT_EQ(s.point, expected[i].point) << scores[i];
    EXPECT_NEAR(s.angle, expected[i].angle, 1e-3) << scores[i];
    EXPECT_NEAR(s.vectorAngle, expected[i].vectorAngle, 1e-3) << scores[i];
  }
  EXPECT_EQ(LinesStartingWith("drawTowards "), (Strings{"drawTowards 2 dots is:  0.8"}));
  EXPECT_EQ(drawingLine->positions(), (std::vector<Vec3>{{100, 0, 0}, {100, 200, 0}}));

  log.Clear();
  // The heading is scored again on each frame of a drag. Here it is (80, 10), which scores about
  // 0.992 for joint 1 and 0.124 for joint 2.
  DragTo(180, 10);  // now almost straight at joint 1
  EXPECT_EQ(LinesStartingWith("DotProduct: ").size(), 3u);
  ASSERT_EQ(LinesStartingWith("drawTowards ").size(), 1u);
  EXPECT_EQ(LinesStartingWith("drawTowards ")[0].rfind("drawTowards 1 dots is:  0.99", 0), 0u);
  EXPECT_EQ(drawingLine->positions(), (std::vector<Vec3>{{100, 0, 0}, {300, 0, 0}}));

  log.Clear();
  Release();
  EXPECT_TRUE(Lines().empty());
  // The release removes the line and forgets the joint, so the next press has no earlier distance
  // to beat.
  EXPECT_EQ(drawingLine->positionCount(), 0);
  EXPECT_FALSE(input->isToStartDraw());
  EXPECT_EQ(input->shortestIndex(), -1);
}

TEST_F(InputSplineTest, EqualScoresGoToTheNeighbourListedFirst) {
  // Both neighbours score 0.707. Joint 2 wins because the list reads 2, 1, 3; going by joint
  // number would pick joint 1.
  PressAt(101, 1);  // exactly between joints 2 and 1 as seen from joint 0
  EXPECT_EQ(LinesStartingWith("drawTowards ").at(0).rfind("drawTowards 2 dots is:  0.707", 0), 0u);
  EXPECT_EQ(drawingLine->GetPosition(1), (Vec3{100, 200, 0}));
}

TEST_F(InputSplineTest, PressWithNoCloserPointKeepsThePreviousOne) {
  PressAt(101.5f, 2);
  // The release happens while the component is off, so nothing forgets the first joint.
  input->SetEnabled(false);
  Release();
  input->SetEnabled(true);
  log.Clear();

  // The distance of the last chosen joint is still stored, and a joint has to come closer than
  // that to replace it.
  PressAt(290, 0);  // 10 from joint 1, farther than the stored 2.5
  EXPECT_EQ(input->shortestIndex(), 0);
  EXPECT_FLOAT_EQ(input->shortestDistance(), 2.5f);
  EXPECT_EQ(sphere->position(), (Vec3{100, 0, 0}));
  EXPECT_EQ(Lines().at(1),
            "Shortest Near Point is: 0 distance: 2.5Point Pos: (100.00, 0.00, 0.00)");
  EXPECT_EQ(drawingLine->GetPosition(0), (Vec3{100, 0, 0}));

  // The release is missed again, so 2.5 is still the distance to beat.
  input->SetEnabled(false);
  Release();
  input->SetEnabled(true);
  PressAt(299, 0);  // 1 from joint 1: closer, so it wins
  EXPECT_EQ(input->shortestIndex(), 1);
  EXPECT_EQ(sphere->position(), (Vec3{300, 0, 0}));
}

TEST_F(InputSplineTest, JointWithoutNeighboursCannotBeFollowed) {
  struct Case {
    const char* what;
    float x, y;
    int joint;
  };
  const Case cases[] = {{"empty neighbour list", -99, 0, 3},
                        {"no entry for the joint", 299, 199, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    PressAt(c.x, c.y);
    // Gives the pointer a clear heading, so the absence of scores can only come from the missing
    // neighbours.
    DragTo(c.x + 50, c.y);
    Vec3 joint = pointLine->GetPosition(c.joint);
    EXPECT_EQ(input->shortestIndex(), c.joint);
    EXPECT_EQ(sphere->position(), joint);
    EXPECT_EQ(drawingLine->positions(), (std::vector<Vec3>{joint, joint}));  // a dot
    EXPECT_TRUE(LinesStartingWith("DotProduct: ").empty());
    EXPECT_TRUE(LinesStartingWith("drawTowards ").empty());
    EXPECT_EQ(log.CountErrors(), 0);
    // Needed between the cases: the first press is 1 away from joint 3 and the second about 1.41
    // from joint 4, so without forgetting the first, joint 3 would be kept.
    Release();
  }
}

}  // namespace

namespace {

// The developer's test bed as authored: both tracers answer the same pointer.
TEST(InputSplinePrototypeScene, TracesTheHouseAndFindsTheSplineRecords) {
  engine::FixedStepClock clock(60);
  engine::ScriptedInput pointer;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, pointer);
  engine::LogCapture log;
  scenes::BuildPrototypeScene(rt);
  rt.RunFrame();
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_TRUE(log.Contains("Point Position 3 : (4.00, 6.50, 0.00)"));

  auto* input = rt.FindObject("InputSpline")->GetComponent<InputSpline>();
  auto* records = rt.FindObject("SplineInput")->GetComponent<Tavro::Pathlet::SplineInput>();
  const engine::Camera* camera = engine::Camera::main();
  // Goes through the scene's own camera, because the fixture's shift by 500 holds only for its
  // square screen.
  auto press = [&](Vec3 world) {
    pointer.Press(camera->WorldToScreenPoint(world).xy());
    rt.RunFrame();
  };

  // The heading (-0.2, 0.3) against the roof's (-3, 3) scores about 0.98.
  press({2.8f, 1.3f, 0});  // on joint 2 (3, 1), heading up the roof towards joint 3 (0, 4)
  EXPECT_EQ(input->shortestIndex(), 2);
  EXPECT_TRUE(log.Contains("drawTowards 3 dots is:  "));
  EXPECT_EQ(rt.FindObject("Sphere")->transform().position(), (Vec3{3, 1, 0}));
  EXPECT_EQ(records->shortestIndex(), 1);  // the spline's end record is the nearer one

  // Ends the first press, so that the next one is taken as a new press and not as a drag.
  pointer.Release();
  rt.RunFrame();
  press({-3.9f, 6.1f, 0});  // at the spline's start
  EXPECT_EQ(records->shortestIndex(), 0);
  EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
