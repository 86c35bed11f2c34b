#include "platform/spline/TubeGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/internal/Fraction.h"

namespace engine {

void TubeGenerator::Awake() {
  if (!spline) spline = gameObject().GetComponent<SplineComputer>();
}

void TubeGenerator::SetClipRange(double from, double to) {
  MainThread::Check("TubeGenerator::SetClipRange");
  clipFrom_ = ClampFraction(from);
  clipTo_ = ClampFraction(to);
}

// The two ends are never compared here, so moving them one at a time may pass through an empty
// range.
void TubeGenerator::SetClipFrom(double from) {
  MainThread::Check("TubeGenerator::SetClipFrom");
  clipFrom_ = ClampFraction(from);
}

void TubeGenerator::SetClipTo(double to) {
  MainThread::Check("TubeGenerator::SetClipTo");
  clipTo_ = ClampFraction(to);
}

bool TubeGenerator::IsEmpty() const {
  return !spline || clipFrom_ >= clipTo_;
}

const Mesh& TubeGenerator::mesh() const {
  MainThread::Check("TubeGenerator::mesh");
  RibbonBuilder::Options o;
  o.from = clipFrom_;
  o.to = clipTo_;
  o.halfWidth = radius;
  o.capSegments = capSegments;
  o.samplesPerUnit = samplesPerUnit;
  // The flag is also false for a radius that is zero, negative or not a number.
  return cache_.Get(spline.get(), o, !IsEmpty() && radius > 0);
}

}  // namespace engine
