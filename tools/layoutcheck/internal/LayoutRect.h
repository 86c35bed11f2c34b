#pragma once

#include <algorithm>
#include <cmath>

namespace layoutcheck {

// A box in dp, [x, y, w, h] from the top left of the screen.
struct LayoutRect {
  double x = 0, y = 0, w = 0, h = 0;

  double right() const { return x + w; }
  double bottom() const { return y + h; }
  double centreX() const { return x + w / 2; }
  double centreY() const { return y + h / 2; }

  bool Contains(double px, double py) const {
    return px >= x && px <= right() && py >= y && py <= bottom();
  }
};

// The width and height two boxes share (0 where they do not meet).
struct Shared {
  double w = 0, h = 0;
};
inline Shared SharedBy(const LayoutRect& a, const LayoutRect& b) {
  return {std::max(0.0, std::min(a.right(), b.right()) - std::max(a.x, b.x)),
          std::max(0.0, std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y))};
}

// The shortest distance between two boxes; 0 when they touch or meet.
inline double GapBetween(const LayoutRect& a, const LayoutRect& b) {
  const double dx = std::max({0.0, b.x - a.right(), a.x - b.right()});
  const double dy = std::max({0.0, b.y - a.bottom(), a.y - b.bottom()});
  return std::hypot(dx, dy);
}

}  // namespace layoutcheck
