#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// What the scene renderer draws in the world: a material and a place in the draw order. The
// renderers of higher layers (the spline line, for one) derive from it, so drawing a frame needs
// to know only this layer. Colours live on the shared material, never on the renderer.
class Renderer : public Component {
 public:
  // Among renderers of one sortingOrder under one root, the groups draw in this order (a tube's
  // mesh covers the background line it fills), each in hierarchy order.
  enum class Group { Line = 0, Polyline = 1, Mesh = 2 };

  // The triangles to draw, in world space; none when the renderer draws otherwise (a polyline),
  // or has nothing to draw. May rebuild a cached mesh, so read it at draw time.
  virtual const Mesh* worldMesh() const = 0;
  Group group() const { return group_; }

  std::shared_ptr<Material> material;
  int sortingOrder = 0;  // higher draws on top

 protected:
  explicit Renderer(Group group, std::shared_ptr<Material> material_ = nullptr)
      : material(std::move(material_)), group_(group) {}

 private:
  Group group_;
};

}  // namespace engine
