#pragma once

#include "platform/render/Mesh.h"

namespace engine {

class Spline;
struct WorldFrame;

// Lays a flat world-space ribbon along a stretch of a spline; shared by the tube and the line.
class RibbonBuilder {
 public:
  struct Options {
    double from = 0, to = 1;     // fractions, from < to
    float halfWidth = 0.1f;      // world units
    int capSegments = 0;         // triangles per round end; 0: square ends
    double samplesPerUnit = 24;  // world units along the curve
    friend bool operator==(const Options&, const Options&) = default;
  };
  // The spline is in local space; frame places it in the world.
  static void Build(const Spline& spline, const WorldFrame& frame, const Options& options,
                    Mesh& out);
};

}  // namespace engine
