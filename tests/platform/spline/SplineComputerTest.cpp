/*
 * Checks splines whose points are stored in an object's local space but which answer in world
 * space. The fixture places a drawing under a transformed parent, and its tests compare world
 * results with the inner local spline passed through the drawing's transform. They also cover arc
 * length, projection after the object moves, and the version counter. The last test follows a
 * projector that reads its target's world position on each call and falls back to 0 when spline or
 * target is missing.
 */
#include "platform/spline/SplineComputer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/spline/SplineProjector.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Points of an S in local space; the tests compare against these after passing them through a
// transform.
const std::vector<Vec3> Local = {{0, 0}, {1, 1}, {2, 0}, {3, -1}, {4, 0}};

// The drawing sits under a moved, turned and scaled parent, and is itself moved, turned and
// scaled: world scale 3 in all.
class SplineComputerPlaced : public ::testing::Test {
 protected:
  // The two scales multiply, 2 * 1.5 = 3, and both are uniform. Uniform scaling keeps the nearest
  // point on the curve the nearest, which the projection test below needs.
  SplineComputerPlaced() {
    engine::GameObject& parent = t.rt.CreateObject("Level");
    parent.transform().SetLocalPosition({10, -2});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 2});
    drawing = &t.rt.CreateObject("Drawing", &parent);
    drawing->transform().SetLocalPosition({1, 0});
    drawing->transform().SetLocalRotation(30);
    drawing->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    spline = &drawing->AddComponent<engine::SplineComputer>();
    spline->SetPoints(Local);
  }

  TestRuntime t;
  engine::GameObject* drawing = nullptr;
  engine::SplineComputer* spline = nullptr;
};

TEST_F(SplineComputerPlaced, PositionsLengthsAndPointsAreInTheWorld) {
  const engine::Transform& tf = drawing->transform();
  for (double f : {0.0, 0.3, 0.77, 1.0})
    ExpectNear(spline->EvaluatePosition(f), tf.TransformPoint(spline->spline().Evaluate(f)));
  // GetPoints() answers in world space by default, and passing false gives the stored points. The
  // local ones are compared exactly because no transform touches them.
  std::vector<Vec3> world = spline->GetPoints(), local = spline->GetPoints(false);
  ASSERT_EQ(world.size(), Local.size());
  for (size_t i = 0; i < Local.size(); ++i) {
    EXPECT_EQ(local[i], Local[i]);
    ExpectNear(world[i], tf.TransformPoint(Local[i]));
  }
  // Measured in the world: three times the local length, and the same as a fine world polyline.
  double polyline = 0;
  // 4000 short chords cut the bends slightly, so the polyline falls a little under the true
  // length; hence the looser 1e-3 below.
  for (int i = 1; i <= 4000; ++i)
    polyline += Vec3::Distance(spline->EvaluatePosition((i - 1) / 4000.0),
                               spline->EvaluatePosition(i / 4000.0));
  EXPECT_NEAR(spline->CalculateLength(), 3 * spline->spline().Length(), 1e-9);
  EXPECT_NEAR(spline->CalculateLength(), polyline, 1e-3);
  // Reversed fractions give a positive length, and fractions are uniform in arc length, so 0.8 to
  // 0.2 is 0.6 of the whole.
  EXPECT_NEAR(spline->CalculateLength(0.8, 0.2), 0.6 * spline->CalculateLength(), 1e-9);
}

TEST_F(SplineComputerPlaced, ProjectsWorldPointsAndFollowsTheObjectWhenItMoves) {
  // Each target is chosen in local space and handed over in world space; the fraction must match
  // what the local spline gives for the local point.
  for (Vec3 localTarget : {Vec3{1, 0.5f}, Vec3{3.5f, -2}, Vec3{-1, 3}}) {
    Vec3 world = drawing->transform().TransformPoint(localTarget);
    EXPECT_NEAR(spline->Project(world), spline->spline().Project(localTarget), 1e-6);
  }
  Vec3 before = spline->EvaluatePosition(0.5);
  double f = spline->Project(before);
  // The parent's scale of 2 turns this local move of 4 into 8 world units, well over the 1
  // expected below.
  drawing->transform().SetLocalPosition({1, 4});  // a shake
  Vec3 after = spline->EvaluatePosition(0.5);
  EXPECT_GT(Vec3::Distance(before, after), 1);
  EXPECT_NEAR(spline->Project(after), f, 1e-6);
  // The old world point has not moved with the curve, so it must be projected through the new
  // transform, not one remembered from before the move.
  EXPECT_NEAR(spline->Project(before),
              spline->spline().Project(drawing->transform().InverseTransformPoint(before)), 1e-9);
}

TEST_F(SplineComputerPlaced, VersionBumpsWithEveryChangeOfPoints) {
  std::uint64_t v = spline->version();
  spline->SetPoints({{0, 0}, {1, 0}});
  EXPECT_EQ(spline->version(), v + 1);
  // The same points again still raise the version: it counts calls, not differences.
  spline->SetPoints({{0, 0}, {1, 0}});
  EXPECT_EQ(spline->version(), v + 2);
  EXPECT_EQ(spline->spline().PieceCount(), 1u);
}

TEST(SplineProjector, ReportsTheNearestFractionOfItsTargetOnDemand) {
  TestRuntime t;
  engine::GameObject& drawing = t.rt.CreateObject("Drawing");
  drawing.transform().SetLocalPosition({5, 5});
  auto& spline = drawing.AddComponent<engine::SplineComputer>();
  spline.SetPoints(Local);
  engine::GameObject& holder = t.rt.CreateObject("Marker holder");
  holder.transform().SetLocalPosition({5, 0});
  engine::GameObject& marker = t.rt.CreateObject("Marker", &holder);
  auto& projector = t.rt.CreateObject("Projector").AddComponent<engine::SplineProjector>();

  EXPECT_EQ(projector.GetPercent(), 0);  // neither spline nor target
  EXPECT_EQ(projector.GetPosition(), Vec3{});
  projector.SetSpline(&spline);
  EXPECT_EQ(projector.GetSpline(), &spline);
  EXPECT_EQ(projector.GetPercent(), 0);  // no target yet
  projector.projectTarget = &marker.transform();

  // The target's world position counts, and each call reads it afresh.
  for (Vec3 local : {Vec3{0, 5}, Vec3{3, 3.5f}, Vec3{8, 5}}) {
    // The holder adds (5, 0), so local (0, 5) is (5, 5) in the world, exactly where the spline
    // starts.
    marker.transform().SetLocalPosition(local);
    double expected = spline.Project(marker.transform().position());
    EXPECT_NEAR(projector.GetPercent(), expected, 1e-12);
    ExpectNear(projector.GetPosition(), spline.EvaluatePosition(expected));
  }
  marker.transform().SetLocalPosition({8, 5});  // beyond the end: (13, 5) in the world
  // The curve ends at local (4, 0), which is (9, 5) in the world, so the fraction is exactly 1.
  EXPECT_EQ(projector.GetPercent(), 1);

  engine::Destroy(marker);
  t.rt.RunFrame();
  // Nothing here resets projectTarget, so the projector itself has to notice that its target is
  // gone.
  EXPECT_EQ(projector.GetPercent(), 0);
}

}  // namespace
}  // namespace platform_test
