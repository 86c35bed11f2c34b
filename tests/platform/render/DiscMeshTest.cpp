#include "platform/render/DiscMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestRuntime.h"

namespace {

// The dot is drawn through the object's mesh renderer, centred where the object is and as wide
// as its scale, and it moves with the object.
TEST(DiscMeshTest, FollowsItsObjectAtItsScale) {
  platform_test::TestRuntime t;
  engine::GameObject& dot = t.rt.CreateObject("Dot");
  dot.transform().SetPosition({2, -1, 0});
  dot.transform().SetLocalScale(engine::Vec3::One() * 0.5f);
  dot.AddComponent<engine::DiscMesh>();
  const engine::Mesh* mesh = dot.AddComponent<engine::MeshRenderer>().worldMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->indices.size(), 3u * engine::DiscMesh::Segments);
  EXPECT_EQ(mesh->outline.size(), static_cast<size_t>(engine::DiscMesh::Segments));
  for (std::size_t i = 1; i < mesh->vertices.size(); ++i) {
    const engine::Vec3 v = mesh->vertices[i];
    EXPECT_NEAR(std::hypot(v.x - 2, v.y + 1), 0.25f, 1e-5f);
  }
  dot.transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(dot.GetComponent<engine::MeshRenderer>()->worldMesh()->vertices[0].x, 0, 1e-6f);
}

}  // namespace
