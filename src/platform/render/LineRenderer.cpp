/*
 * Keeps the points of a polyline and hands them out in world space for drawing. A negative count
 * or an index outside the list is logged with the object's name and changes nothing, so the stored
 * points stay usable.
 */
#include "platform/render/LineRenderer.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {
std::string Where(const LineRenderer& line) {
  return "LineRenderer on " + line.gameObject().name();
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    Log::Error(Where(*this) + ": position count " + std::to_string(count) + " is negative");
    return;
  }
  positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  // The test runs on the signed value, since the cast below would turn -1 into a huge index. With
  // no points yet, each index is refused.
  if (index < 0 || index >= positionCount()) {
    Log::Error(Where(*this) + ": position index " + std::to_string(index) + " is out of range 0.." +
               std::to_string(positionCount() - 1));
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error(Where(*this) + ": position index " + std::to_string(index) + " is out of range 0.." +
               std::to_string(positionCount() - 1));
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vec3> positions) {
  positions_ = std::move(positions);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  // Converted anew on each call, so a line kept in local space follows its object when that moves.
  for (Vec3 p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace engine
