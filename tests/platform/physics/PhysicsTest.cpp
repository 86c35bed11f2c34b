#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/internal/BoxCollider.h"
#include "platform/physics/internal/SphereCollider.h"

namespace {

using engine::Vec3;

// Rotation is in degrees and runs counter-clockwise: 90 takes the local point (1, 0) to (0, 1).
// The case's text names both the object and the failure trace.
struct ShapeCase {
  const char* what;
  Vec3 objectPosition;
  float objectRotation;
  Vec3 objectScale;
  Vec3 queryCentre;
  float queryRadius;
  bool overlaps;
};

struct PhysicsTest : ::testing::Test {
  // Looks for the collider by its address, so other colliders in the result do not matter.
  bool Hits(const engine::Collider& collider, Vec3 centre, float radius) {
    std::vector<engine::Collider*> hits = engine::Physics::OverlapSphere(centre, radius);
    return std::find(hits.begin(), hits.end(), &collider) != hits.end();
  }

  // An object placed as the case says, for one collider.
  engine::GameObject& Place(const ShapeCase& c) {
    engine::GameObject& go = rt.CreateObject(c.what);
    go.transform().SetPosition(c.objectPosition);
    go.transform().SetRotation(c.objectRotation);
    go.transform().SetLocalScale(c.objectScale);
    return go;
  }
  // The case's query; the collider's object is switched off after it, so that the next case
  // finds only its own.
  bool Hits(const engine::Collider& collider, const ShapeCase& c) {
    bool hit = Hits(collider, c.queryCentre, c.queryRadius);
    collider.gameObject().SetActive(false);
    return hit;
  }

  // The clock and the input come before the runtime because its constructor takes them; in this
  // order they also outlive it.
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt{engine::RuntimeConfig{}, clock, input};
};

// Touching counts as overlap: the ball's centre is at x = 1, and a query at 2.5 with radius 1 is
// exactly 0.5 + 1 away. At x = 3 the distance is 2, which is too far. With unequal scale the
// largest axis sets the radius, so a scale of 3 in y makes it 1.5 and the point 1.4 above the
// centre is inside.
TEST_F(PhysicsTest, SphereColliderOverlapIsWorldSpace) {
  // Ball of radius 0.5 at local (1, 0): world centre follows the object's placement.
  const ShapeCase cases[] = {
      {"apart", {0, 0, 0}, 0, {1, 1, 1}, {3, 0, 0}, 1, false},
      {"touching", {0, 0, 0}, 0, {1, 1, 1}, {2.5f, 0, 0}, 1, true},
      {"inside", {0, 0, 0}, 0, {1, 1, 1}, {1, 0.2f, 0}, 0.01f, true},
      {"moved object", {10, 0, 0}, 0, {1, 1, 1}, {11, 0, 0}, 0.1f, true},
      {"turned object", {0, 0, 0}, 90, {1, 1, 1}, {0, 1, 0}, 0.1f, true},
      {"largest scale axis", {0, 0, 0}, 0, {1, 3, 1}, {1, 1.4f, 0}, 0.01f, true},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& ball = Place(c).AddComponent<engine::SphereCollider>();
    ball.center = {1, 0, 0};
    ball.radius = 0.5f;
    EXPECT_EQ(Hits(ball, c), c.overlaps);
  }
}

// The distance runs from the query's centre to the nearest point of the box, whose half sides are
// 1 and 0.5. From (1.5, 1) the nearest point is the corner (1, 0.5), about 0.71 away, so a radius
// of 0.6 misses. From (1.3, 0.9) the same corner is 0.5 away, and 0.51 reaches it. Turned by 30
// degrees, the long axis passes almost through (0.69, 0.4); turned by -30, that point is about
// 0.69 off the axis and outside, which catches a wrong sign of the rotation.
TEST_F(PhysicsTest, BoxColliderOverlapUsesNearestPointOfTheTurnedBox) {
  // A 2 x 1 box: the corner region is where a bounding-circle test would be wrong.
  const ShapeCase cases[] = {
      {"side", {0, 0, 0}, 0, {1, 1, 1}, {1.5f, 0, 0}, 0.6f, true},
      {"side miss", {0, 0, 0}, 0, {1, 1, 1}, {1.7f, 0, 0}, 0.6f, false},
      {"near a corner, outside it", {0, 0, 0}, 0, {1, 1, 1}, {1.5f, 1, 0}, 0.6f, false},
      {"near a corner, touching it", {0, 0, 0}, 0, {1, 1, 1}, {1.3f, 0.9f, 0}, 0.51f, true},
      {"centre inside", {0, 0, 0}, 0, {1, 1, 1}, {0.9f, 0.4f, 0}, 0.01f, true},
      {"turned: long side now vertical", {0, 0, 0}, 90, {1, 1, 1}, {0, 0.9f, 0}, 0.01f, true},
      {"turned: short side now horizontal", {0, 0, 0}, 90, {1, 1, 1}, {0.9f, 0, 0}, 0.1f, false},
      {"turned 30: along its long axis", {0, 0, 0}, 30, {1, 1, 1}, {0.69f, 0.4f, 0}, 0.01f, true},
      {"turned 30: the same point turned the other way",
       {0, 0, 0},
       -30,
       {1, 1, 1},
       {0.69f, 0.4f, 0},
       0.01f,
       false},
      {"scaled", {0, 0, 0}, 0, {3, 1, 1}, {2.9f, 0, 0}, 0.01f, true},
      {"moved", {5, 5, 0}, 0, {1, 1, 1}, {0, 0, 0}, 1, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& box = Place(c).AddComponent<engine::BoxCollider>();
    box.size = {2, 1, 1};
    EXPECT_EQ(Hits(box, c), c.overlaps);
  }
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOfActiveObjectsAreFound) {
  engine::GameObject& parent = rt.CreateObject("Parent");
  auto& live = rt.CreateObject("Live").AddComponent<engine::SphereCollider>();
  auto& child = rt.CreateObject("Child", &parent).AddComponent<engine::BoxCollider>();
  auto& switchedOff = rt.CreateObject("Off").AddComponent<engine::SphereCollider>();
  switchedOff.SetEnabled(false);
  engine::GameObject& later = rt.CreateObject("Later");
  later.SetActive(false);
  // Added while its object is inactive, so it must stay out of the results until the object is
  // switched on.
  auto& dormant = later.AddComponent<engine::SphereCollider>();

  // Switching off the parent also hides the child's collider, though the child itself was not
  // touched.
  parent.SetActive(false);
  EXPECT_EQ(engine::Physics::OverlapSphere({}, 1), (std::vector<engine::Collider*>{&live}));

  parent.SetActive(true);
  later.SetActive(true);
  // Whole vectors are compared, so the order counts too. The disabled collider stays out although
  // its object is active.
  EXPECT_EQ(engine::Physics::OverlapSphere({}, 1),
            (std::vector<engine::Collider*>{&live, &child, &dormant}));

  // A destroyed object's collider is gone from queries at once, before the next frame, and running
  // that frame must not change the result.
  engine::Destroy(live.gameObject());
  EXPECT_EQ(engine::Physics::OverlapSphere({}, 1),
            (std::vector<engine::Collider*>{&child, &dormant}));
  rt.RunFrame();
  EXPECT_EQ(engine::Physics::OverlapSphere({}, 1).size(), 2u);
}

TEST_F(PhysicsTest, NegativeOrNonNumericRadiusFindsNothing) {
  // The ball lies on the query's centre, so the radius alone can keep the first two results empty.
  // Radius 0 is a valid query for a single point and finds the ball.
  rt.CreateObject("Ball").AddComponent<engine::SphereCollider>();
  EXPECT_TRUE(engine::Physics::OverlapSphere({}, -0.1f).empty());
  EXPECT_TRUE(engine::Physics::OverlapSphere({}, std::numeric_limits<float>::quiet_NaN()).empty());
  EXPECT_EQ(engine::Physics::OverlapSphere({}, 0).size(), 1u);
}

}  // namespace
