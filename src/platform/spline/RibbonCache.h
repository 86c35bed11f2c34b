#pragma once

#include <cstdint>

#include "platform/render/Mesh.h"
#include "platform/spline/RibbonBuilder.h"
#include "platform/spline/WorldFrame.h"

namespace engine {

class SplineComputer;

// A ribbon mesh kept until the spline's points, its placement or the ribbon's options change:
// the line and the tube read their mesh at draw time, so reading must be cheap when nothing
// moved.
class RibbonCache {
 public:
  // The ribbon of `spline` (world space) with these options, rebuilt first when anything
  // differs from the last build. With `draw` false, or no spline, the mesh is empty.
  const Mesh& Get(const SplineComputer* spline, const RibbonBuilder::Options& options, bool draw);
  std::uint64_t buildCount() const { return buildCount_; }

 private:
  struct Key {
    const SplineComputer* spline = nullptr;
    std::uint64_t version = 0;
    WorldFrame frame;
    RibbonBuilder::Options options;
    bool draw = false;
    friend bool operator==(const Key&, const Key&) = default;
  };

  Mesh mesh_;
  Key built_;
  bool hasBuilt_ = false;
  std::uint64_t buildCount_ = 0;
};

}  // namespace engine
