#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Triangles in world space: three indices into vertices per triangle.
struct Mesh {
  // Separates the closed loops of `outline`.
  static constexpr std::uint32_t OutlineBreak = 0xffffffffu;

  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  // The shape's edge as closed loops of vertex indices, loops split by OutlineBreak; either
  // winding. Backends that smooth edges do it along these; a mesh without one has hard edges.
  std::vector<std::uint32_t> outline;

  void Clear() {
    vertices.clear();
    indices.clear();
    outline.clear();
  }
  bool empty() const { return indices.empty(); }
};

}  // namespace engine
