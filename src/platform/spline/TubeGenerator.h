#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshSource.h"
#include "platform/spline/RibbonCache.h"

namespace engine {

class SplineComputer;

// The fill tube: a flat ribbon along the stretch [clipFrom, clipTo] of a spline, `radius` either
// side of the curve (world units), with round caps of `capSegments` triangles at both ends of the
// stretch (0: square ends). The mesh is in world space and rebuilt lazily, when the clip range,
// the look, the spline's points or its placement changed, so reading mesh() at draw time always
// gives the current stretch.
//
// Clip values are clamped to 0..1 (a value that is not a number counts as 0). clipFrom above
// clipTo is kept as set, and then nothing is drawn, like an equal pair: an empty fill is 0..0.
class TubeGenerator : public Component, public MeshSource {
 public:
  Ref<SplineComputer> spline;  // when unset at Awake: the SplineComputer on the same object
  float radius = 0.25f;
  int capSegments = 8;
  double samplesPerUnit = 24;  // along the curve, world units; each piece gets a few at least

  void SetClipRange(double from, double to);
  void SetClipFrom(double from);
  void SetClipTo(double to);
  double clipFrom() const { return clipFrom_; }
  double clipTo() const { return clipTo_; }

  bool IsEmpty() const;               // nothing to draw: from >= to, or no spline
  const Mesh& mesh() const override;  // rebuilds first when anything it depends on changed
  std::uint64_t buildCount() const { return cache_.buildCount(); }

 protected:
  void Awake() override;

 private:
  double clipFrom_ = 0;
  double clipTo_ = 1;
  // The mesh is a cache of the settings above, so reading it may refresh it.
  mutable RibbonCache cache_;
};

}  // namespace engine
