/*
 * Passes the spline and the current settings to the ribbon cache at each read of the mesh, so a
 * changed field needs no notification.
 */
#include "platform/spline/SplineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/spline/SplineComputer.h"

namespace engine {

void SplineRenderer::Awake() {
  if (!spline) spline = gameObject().GetComponent<SplineComputer>();
}

const Mesh& SplineRenderer::mesh() const {
  MainThread::Check("SplineRenderer::mesh");
  RibbonBuilder::Options o;
  // The builder takes the distance to one side: a width of 0.1 gives 0.05.
  o.halfWidth = width / 2;
  o.samplesPerUnit = samplesPerUnit;
  o.capSegments = capSegments;
  return cache_.Get(spline.get(), o, width > 0);
}

}  // namespace engine
