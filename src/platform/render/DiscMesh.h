#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshSource.h"

namespace engine {

// A flat round dot facing the camera: a disc in the drawing plane centred on the object, as
// wide as the object's scale, with its rim as the outline so backends smooth its edge. For
// markers that show all the time (the stroke marker proper only shows while a finger is down).
class DiscMesh : public Component, public MeshSource {
 public:
  static constexpr int Segments = 32;

  const Mesh& mesh() const override;

 private:
  mutable Mesh mesh_;
};

}  // namespace engine
