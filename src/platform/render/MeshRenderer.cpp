#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshSource.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
  const MeshSource* source = gameObject().GetComponent<MeshSource>();
  return source ? &source->mesh() : nullptr;
}

}  // namespace engine
