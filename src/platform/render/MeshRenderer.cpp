/*
 * Looks up the object's mesh source once per structure version and keeps the answer, null
 * included, while the mesh is asked for on each call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshSource.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
  const std::uint64_t version = runtime().structureVersion();
  if (sourceVersion_ != version) {
    source_ = gameObject().GetComponent<MeshSource>();
    sourceVersion_ = version;
  }
  return source_ ? &source_->mesh() : nullptr;
}

}  // namespace engine
