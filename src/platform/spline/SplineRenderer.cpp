#include "platform/spline/SplineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/spline/RibbonBuilder.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

void SplineRenderer::Awake() {
  if (!spline) spline = gameObject().GetComponent<SplineComputer>();
}

const Mesh& SplineRenderer::mesh() const {
  MainThread::Check("SplineRenderer::mesh");
  Key key;
  key.spline = spline.get();
  if (key.spline) {
    key.version = key.spline->version();
    key.frame = WorldFrame::Of(key.spline->transform());
  }
  key.width = width;
  key.samplesPerUnit = samplesPerUnit;
  key.capSegments = capSegments;
  if (hasBuilt_ && key == built_) return mesh_;
  mesh_.Clear();
  if (key.spline && width > 0) {
    RibbonBuilder::Options o;
    o.halfWidth = width / 2;
    o.samplesPerUnit = samplesPerUnit;
    o.capSegments = capSegments;
    RibbonBuilder::Build(key.spline->spline(), key.frame, o, mesh_);
  }
  built_ = key;
  hasBuilt_ = true;
  ++buildCount_;
  return mesh_;
}

}  // namespace engine
