/*
 * Snapshots what the ribbon depends on into a key and lays the mesh again only when that key
 * differs.
 */
#include "platform/spline/RibbonCache.h"

#include "platform/spline/SplineComputer.h"

namespace engine {

const Mesh& RibbonCache::Get(const SplineComputer* spline, const RibbonBuilder::Options& options,
                             bool draw) {
  Key key;
  key.spline = spline;
  if (spline) {
    key.version = spline->version();
    key.frame = WorldFrame::Of(spline->transform());
  }
  key.options = options;
  key.draw = draw && spline;
  // Without hasBuilt_, a first call whose key equals the default one would count no build.
  if (hasBuilt_ && key == built_) return mesh_;
  mesh_.Clear();
  if (key.draw) RibbonBuilder::Build(spline->spline(), key.frame, options, mesh_);
  built_ = key;
  hasBuilt_ = true;
  ++buildCount_;
  return mesh_;
}

}  // namespace engine
