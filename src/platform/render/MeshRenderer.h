#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws the mesh of the MeshSource on the same object in its material. Swapping the material is
// a pointer assignment; colours live on the shared material, never on the renderer.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material_) : material(std::move(material_)) {}

  // None when the object has no mesh source (nothing is drawn).
  const Mesh* mesh() const;

  std::shared_ptr<Material> material;
  int sortingOrder = 0;  // higher draws on top
};

}  // namespace engine
