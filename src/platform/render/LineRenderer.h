#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

// A polyline of the given width through its positions, in world space or in the object's local
// space as useWorldSpace says.
class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(Group::Polyline) {}
  const Mesh* worldMesh() const override { return nullptr; }  // drawn from WorldPositions()

  // New positions start at the origin; shrinking drops the last ones. Negative: error line.
  void SetPositionCount(int count);
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Out of range: error line and nothing changes (Get yields the origin).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions);
  const std::vector<Vec3>& positions() const { return positions_; }

  // The positions in world space, whichever space they are kept in.
  std::vector<Vec3> WorldPositions() const;

  float width = 0.1f;  // world units
  bool useWorldSpace = true;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
