#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/spline/RibbonCache.h"

namespace engine {

class SplineComputer;

// Draws a whole spline as a line `width` world units wide (a world-space ribbon; square ends, or
// round ones of `capSegments` triangles), rebuilt lazily when the spline's points, its
// placement or the settings change.
class SplineRenderer : public Renderer {
 public:
  SplineRenderer() : Renderer(Group::Line) {}

  Ref<SplineComputer> spline;  // when unset at Awake: the SplineComputer on the same object
  float width = 0.1f;
  double samplesPerUnit = 24;
  int capSegments = 0;  // 0: square ends

  const Mesh& mesh() const;  // rebuilds first when anything it depends on changed
  const Mesh* worldMesh() const override { return &mesh(); }
  std::uint64_t buildCount() const { return cache_.buildCount(); }

 protected:
  void Awake() override;

 private:
  // The mesh is a cache of the settings above, so reading it may refresh it.
  mutable RibbonCache cache_;
};

}  // namespace engine
