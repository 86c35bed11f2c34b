#pragma once

namespace engine {

// Fractions along a spline are clamped to 0..1; a value that is not a number counts as 0, so
// no NaN can travel from a caller into positions or meshes.
inline double ClampFraction(double v) {
  return v > 0 ? (v < 1 ? v : 1) : 0;
}

}  // namespace engine
