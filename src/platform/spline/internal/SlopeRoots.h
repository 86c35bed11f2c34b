#pragma once

#include <array>

namespace engine {

// Where a quintic slope crosses from falling to rising inside 0..1: the local minima of the
// squared distance between a point and a cubic piece. The slope comes in two forms: power
// coefficients for Newton steps, Bernstein coefficients on 0..1 for counting. The number of sign
// changes among Bernstein coefficients bounds the number of roots from above and shares its
// parity, so a span with no change holds no root and a span with one holds exactly one; spans
// with more are halved until they resolve. No root is lost to a poor starting guess.
class SlopeRoots {
 public:
  using Power = std::array<double, 6>;      // c[0] + c[1] u + ... + c[5] u^5
  using Bernstein = std::array<double, 6>;  // on 0..1

  // Power coefficients to Bernstein coefficients of the same degree on 0..1.
  static Bernstein ToBernstein(const Power& c);

  // Ascending values of u in (0, 1) where the slope rises through zero, into out (room for
  // MaxMinima); returns how many. Where the halving gives up (a root of even multiplicity,
  // narrower than 1e-12) the span's middle is reported, which is as good to rounding.
  static constexpr int MaxMinima = 16;
  static int RisingRoots(const Power& slope, const Bernstein& bernstein, double* out);
};

}  // namespace engine
