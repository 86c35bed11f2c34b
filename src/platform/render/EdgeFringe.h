#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Smooth edges without supersampling: a strip laid just outside each outline loop of a shape,
// which the backend paints in the shape's colour fading from opaque on the edge to clear on
// the strip's far side. Costs one quad per outline edge instead of shading four times the
// pixels of the whole frame.
class EdgeFringe {
 public:
  struct Strip {
    // In pairs: vertex 2i lies on the shape's edge (full coverage), 2i + 1 outside it (none).
    std::vector<Vec2> vertices;
    std::vector<std::uint32_t> indices;
    void Clear() {
      vertices.clear();
      indices.clear();
    }
  };

  // Appends the strip of every loop in `outline` (indices into `points`, loops split by
  // DrawList::OutlineBreak, either winding) to `out`, `width` pixels wide. Loops with fewer
  // than three distinct points and indices out of range are skipped.
  static void Build(std::span<const Vec2> points, std::span<const std::uint32_t> outline,
                    float width, Strip& out);
};

}  // namespace engine
