/*
 * Builds a disc as a fan of triangles around a centre vertex, in world space, from the object's
 * position and x scale. The result lives in one member that the next call overwrites, so a
 * returned reference shows the latest build.
 */
#include "platform/render/DiscMesh.h"

#include <cmath>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

// Rebuilt on every read: the dot follows its object, and 34 vertices cost nothing.
const Mesh& DiscMesh::mesh() const {
  mesh_.Clear();
  const Transform& t = gameObject().transform();
  const Vec3 centre = t.position();
  const float radius = t.lossyScale().x / 2;
  mesh_.vertices.push_back(centre);
  for (int i = 0; i < Segments; ++i) {
    const float angle = 2 * 3.14159265f * static_cast<float>(i) / Segments;
    mesh_.vertices.push_back(
        {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z});
    const auto rim = static_cast<std::uint32_t>(i + 1);
    // Vertex 0 is the centre and the rim is 1 to 32; the last segment wraps round to vertex 1,
    // giving the triangle 0, 32, 1.
    mesh_.indices.insert(mesh_.indices.end(), {0, rim, i + 1 < Segments ? rim + 1 : 1u});
    mesh_.outline.push_back(rim);
  }
  return mesh_;
}

}  // namespace engine
