#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Triangles in world space: three indices into vertices per triangle.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
};

}  // namespace engine
