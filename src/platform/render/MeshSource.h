#pragma once

#include "platform/render/Mesh.h"

namespace engine {

// Implemented by the components that build geometry (the tube generator, for one); a
// MeshRenderer draws the mesh of the source on its own object. The mesh is in world space and may
// be rebuilt by the call, so read it at draw time.
class MeshSource {
 public:
  virtual const Mesh& mesh() const = 0;

 protected:
  MeshSource() = default;
  MeshSource(const MeshSource&) = default;
  MeshSource& operator=(const MeshSource&) = default;
  virtual ~MeshSource() = default;
};

}  // namespace engine
