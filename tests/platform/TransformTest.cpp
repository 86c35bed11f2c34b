/*
 * Checks world position, rotation and scale of nested transforms against values worked out by
 * hand. The fixture builds a three-level chain through local setters only; the tests then read
 * world values, or write them through the child and read them back.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// Grandparent at (10, 0) turned 90 degrees and scaled 2; parent at (1, 0) stretched 3 in y;
// the child sits at (0, 1): (0, 1) -> (1, 3) in the grandparent -> (10, 0) + R90(2, 6) = (4, 2).
class TransformChain : public ::testing::Test {
 protected:
  TransformChain() {
    engine::GameObject& g = t.rt.CreateObject("G");
    engine::GameObject& p = t.rt.CreateObject("P", &g);
    engine::GameObject& c = t.rt.CreateObject("C", &p);
    g.transform().SetLocalPosition({10, 0});
    g.transform().SetLocalRotation(90);
    g.transform().SetLocalScale({2, 2, 2});
    p.transform().SetLocalPosition({1, 0});
    p.transform().SetLocalScale({1, 3, 1});
    c.transform().SetLocalPosition({0, 1});
    c.transform().SetLocalRotation(45);
    // Both pointers refer to transforms of objects in the runtime t, so they hold only while t
    // lives.
    parent = &p.transform();
    child = &c.transform();
  }

  TestRuntime t;
  engine::Transform* parent = nullptr;
  engine::Transform* child = nullptr;
};

TEST_F(TransformChain, WorldValuesComposeThroughTheParentChain) {
  // (1, 0) scaled by 2 is (2, 0), turned 90 degrees is (0, 2), and moved by (10, 0) is (10, 2).
  ExpectNear(parent->position(), {10, 2});
  ExpectNear(child->position(), {4, 2});
  // Angles add up the chain: 90 + 0 + 45.
  EXPECT_NEAR(child->rotation(), 135, 1e-4);
  ExpectNear(child->lossyScale(), {2, 6, 2});
  ExpectNear(parent->TransformPoint({1, 0}), {10, 4});  // the parent's x is world y, scaled 2
}

TEST_F(TransformChain, WorldSettersRoundTrip) {
  child->SetPosition({3, -4, 1});
  ExpectNear(child->position(), {3, -4, 1});
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -2})), {0.5f, -2});

  child->SetRotation(10);
  EXPECT_NEAR(child->rotation(), 10, 1e-4);
  // The parents already turn the child by 90, so a world angle of 10 needs 10 - 90 = -80 locally.
  EXPECT_NEAR(child->localRotation(), -80, 1e-4);
}

}  // namespace
}  // namespace platform_test
