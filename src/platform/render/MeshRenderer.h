#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Renderer.h"

namespace engine {

class MeshSource;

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

 private:
  // The source found at a structure version of the runtime (Runtime::structureVersion): asked
  // for every frame, and a cross-cast over the object's components each time was the costliest
  // part of drawing a still drawing.
  mutable const MeshSource* source_ = nullptr;
  mutable std::uint64_t sourceVersion_ = 0;
};

}  // namespace engine
