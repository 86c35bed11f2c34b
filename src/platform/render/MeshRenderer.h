#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshSource on the same object in its material. Swapping the material is
// a pointer assignment. Without a mesh source it stands for a sphere primitive of the object's
// scale (the stroke marker).
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Group::Mesh) {}
  explicit MeshRenderer(std::shared_ptr<Material> material_)
      : Renderer(Group::Mesh, std::move(material_)) {}

  // None when the object has no mesh source.
  const Mesh* mesh() const;
  const Mesh* worldMesh() const override { return mesh(); }
};

}  // namespace engine
