#pragma once

#include <cstdint>
#include <vector>

#include "levels/internal/LevelDrawing.h"

namespace content {

// How hard a drawing is to trace, as a player feels it: a drawing with more segments takes
// longer, and one where a stroke that picks its way at random rarely completes the drawing
// punishes guessing (a start at the wrong junction, a branch taken too early).
//
//   value = segments * (1 + 4 * trapShare)
//
// trapShare is the share of random strokes that get stuck before every segment is filled. A
// random stroke starts at a junction chosen uniformly among those with at least one enterable
// segment and, at each junction, takes one of the unfilled segments it can enter there,
// uniformly, until none is left. The strokes use a fixed seed, so the figure never changes for
// the same drawing.
class Difficulty {
 public:
  static constexpr int Strokes = 2000;
  static constexpr std::uint64_t Seed = 0x9e3779b97f4a7c15ull;

  struct Figures {
    int segments = 0;
    int oddJunctions = 0;
    double trapShare = 0;  // 0..1
    double value = 0;
  };

  static Figures Measure(const LevelDrawing& drawing);

  // Spearman's rank correlation; ties share their mean rank. 0 for fewer than two pairs or a
  // list with no spread.
  static double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b);
};

}  // namespace content
