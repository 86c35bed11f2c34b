#include "platform/spline/TubeGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/spline/Fraction.h"
#include "platform/spline/RibbonBuilder.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

void TubeGenerator::Awake() {
  if (!spline) spline = gameObject().GetComponent<SplineComputer>();
}

void TubeGenerator::SetClipRange(double from, double to) {
  MainThread::Check("TubeGenerator::SetClipRange");
  clipFrom_ = ClampFraction(from);
  clipTo_ = ClampFraction(to);
}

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

TubeGenerator::Key TubeGenerator::CurrentKey() const {
  Key k;
  k.spline = spline.get();
  if (k.spline) {
    k.version = k.spline->version();
    k.frame = WorldFrame::Of(k.spline->transform());
  }
  k.from = clipFrom_;
  k.to = clipTo_;
  k.samplesPerUnit = samplesPerUnit;
  k.radius = radius;
  k.capSegments = capSegments;
  return k;
}

const Mesh& TubeGenerator::mesh() const {
  MainThread::Check("TubeGenerator::mesh");
  Key key = CurrentKey();
  if (hasBuilt_ && key == built_) return mesh_;
  mesh_.Clear();
  if (!IsEmpty() && radius > 0) {
    RibbonBuilder::Options o;
    o.from = clipFrom_;
    o.to = clipTo_;
    o.halfWidth = radius;
    o.capSegments = capSegments;
    o.samplesPerUnit = samplesPerUnit;
    RibbonBuilder::Build(key.spline->spline(), key.frame, o, mesh_);
  }
  built_ = key;
  hasBuilt_ = true;
  ++buildCount_;
  return mesh_;
}

}  // namespace engine
