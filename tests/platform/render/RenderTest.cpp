/*
 * Exercises line points, shared materials and mesh lookup on components attached to objects of a
 * fresh TestRuntime. Points are stored as given, and the object's transform enters only when
 * WorldPositions is read with useWorldSpace off. Materials are held by shared pointer, so a
 * recolour reaches the renderers sharing one while a swap stays with one renderer. The mesh is not
 * set on the renderer but found through another component of the same object.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshSource.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::Vec3;

TEST(RenderLine, PositionsAreSetCountedAndReadBack) {
  TestRuntime t;
  auto& line = t.rt.CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetPositionCount(3);
  ASSERT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(2), Vec3(0, 0, 0));  // new positions start at the origin

  line.SetPosition(0, {1, 2});
  line.SetPosition(2, {-3, 4, 5});
  EXPECT_EQ(line.GetPosition(0), Vec3(1, 2));
  EXPECT_EQ(line.GetPosition(2), Vec3(-3, 4, 5));

  line.SetPositionCount(2);  // shrinking keeps the first ones
  // Index 1 was never set, so it still reads as the origin; the point set at index 2 is dropped
  // with the shrink.
  EXPECT_EQ(line.positions(), (std::vector<Vec3>{{1, 2}, {0, 0}}));

  line.SetPositions({{7, 7}, {8, 8}, {9, 9}, {10, 10}});
  EXPECT_EQ(line.positionCount(), 4);
  EXPECT_EQ(line.GetPosition(3), Vec3(10, 10));
}

TEST(RenderLine, OutOfRangeIsRefusedWithOneErrorEach) {
  TestRuntime t;
  auto& line = t.rt.CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetPositions({{1, 1}, {2, 2}});
  // Capturing starts after the valid SetPositions, so the count below covers the four bad calls
  // alone.
  engine::LogCapture log;

  // With two points the valid indices are 0 and 1, so 2 is the first one past the end.
  line.SetPosition(2, {9, 9});
  line.SetPosition(-1, {9, 9});
  EXPECT_EQ(line.GetPosition(5), Vec3(0, 0, 0));
  line.SetPositionCount(-1);

  EXPECT_EQ(log.CountErrors(), 4);
  EXPECT_TRUE(log.Contains("Line"));  // the object is named, to find the bad caller
  EXPECT_EQ(line.positions(), (std::vector<Vec3>{{1, 1}, {2, 2}}));
}

TEST(RenderLine, LocalPositionsFollowTheObject) {
  TestRuntime t;
  engine::GameObject& go = t.rt.CreateObject("Line");
  go.transform().SetPosition({10, 0});
  go.transform().SetLocalScale({2, 2, 2});
  auto& line = go.AddComponent<engine::LineRenderer>();
  line.SetPositions({{1, 1}});
  // World space is the default: the object's place and scale are ignored.
  EXPECT_EQ(line.WorldPositions().front(), Vec3(1, 1));
  line.useWorldSpace = false;
  // Scale first, then offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
  EXPECT_EQ(line.WorldPositions().front(), Vec3(12, 2));
}

TEST(RenderMaterial, ARecolourIsSeenByEveryRendererSharingIt) {
  TestRuntime t;
  auto drawing = std::make_shared<engine::Material>("Drawing", engine::Color::Hex(0xffffff));
  auto fail = std::make_shared<engine::Material>("Fail", engine::Color::Hex(0xff0000));
  auto& a = t.rt.CreateObject("A").AddComponent<engine::MeshRenderer>(drawing);
  auto& b = t.rt.CreateObject("B").AddComponent<engine::LineRenderer>();
  b.material = drawing;

  drawing->color = engine::Color::Hex(0x102030);
  EXPECT_EQ(a.material->color, engine::Color::Hex(0x102030));
  EXPECT_EQ(b.material->color, engine::Color::Hex(0x102030));

  a.material = fail;  // a swap changes one renderer and no material
  EXPECT_EQ(a.material->color, engine::Color::Hex(0xff0000));
  EXPECT_EQ(b.material->color, engine::Color::Hex(0x102030));
  EXPECT_EQ(drawing->color, engine::Color::Hex(0x102030));
}

// A unit square in two triangles that share the diagonal from vertex 0 to vertex 2, hence six
// indices over four vertices.
class Quad : public engine::Component, public engine::MeshSource {
 public:
  Quad() {
    mesh_.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh_.indices = {0, 1, 2, 0, 2, 3};
  }
  const engine::Mesh& mesh() const override { return mesh_; }

 private:
  engine::Mesh mesh_;
};

TEST(RenderMesh, TheRendererDrawsTheSourceOnItsObject) {
  TestRuntime t;
  engine::GameObject& go = t.rt.CreateObject("Tube");
  auto& renderer = go.AddComponent<engine::MeshRenderer>();
  // The renderer is added before any source exists, so it has to find the mesh when asked and not
  // just once when it is attached.
  EXPECT_EQ(renderer.mesh(), nullptr);
  auto& quad = go.AddComponent<Quad>();
  ASSERT_NE(renderer.mesh(), nullptr);
  // Addresses are compared: the renderer hands out the source's own mesh, not a copy.
  EXPECT_EQ(renderer.mesh(), &quad.mesh());
  EXPECT_EQ(renderer.mesh()->indices.size(), 6u);
}

}  // namespace
}  // namespace platform_test
