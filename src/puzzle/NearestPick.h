#pragma once

#include <limits>
#include <optional>

#include "platform/core/Math.h"

namespace Tavro::Pathlet {

// The running minimum of a press's nearest-point search, mixed into the tracers that keep one.
// They keep it across presses on purpose: only a release (or Start) forgets it, so a later press
// far from every point keeps what an earlier press found.
class NearestPick {
 public:
  float shortestDistance() const { return _shortestDistance; }
  int shortestIndex() const { return _shortestIndex; }  // -1 for none

 protected:
  // Taken only when strictly nearer, so of equally distant candidates the first offered wins.
  void Offer(int candidate, float distance) {
    if (distance < _shortestDistance) {
      _shortestDistance = distance;
      _shortestIndex = candidate;
    }
  }
  void ForgetNearest() {
    _shortestDistance = std::numeric_limits<float>::infinity();
    _shortestIndex = -1;
  }

  float _shortestDistance = std::numeric_limits<float>::infinity();
  int _shortestIndex = -1;
};

// The pointer carried onto the drawing plane (z = 0) through the main camera, zDepth units in
// front of it; none, with an error naming `who`, when there is no main camera.
std::optional<engine::Vec3> PointerOnDrawingPlane(float zDepth, const char* who);

}  // namespace Tavro::Pathlet
