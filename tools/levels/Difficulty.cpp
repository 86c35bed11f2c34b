#include "levels/internal/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "levels/internal/LevelRules.h"

namespace content {
namespace {

// splitmix64: the same numbers on every compiler and library, unlike the std distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A number in 0..n-1. n must not be 0; Measure leaves before an empty list could reach this.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

// Ranks count from 1 and are returned in the order of the input. For {5, 3, 5} the 3 gets rank 1,
// and the two fives share places 2 and 3, so the result is {2.5, 1, 2.5}.
std::vector<double> Ranks(const std::vector<double>& values) {
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (size_t i = 0; i < order.size();) {
    // i..j spans one run of equal values in sorted order.
    size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2 + 1;
    for (size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
    i = j + 1;
  }
  return ranks;
}

}  // namespace

Difficulty::Figures Difficulty::Measure(const LevelDrawing& drawing) {
  Figures figures;
  figures.segments = static_cast<int>(drawing.segments.size());
  figures.oddJunctions = static_cast<int>(LevelRules::OddJunctions(drawing).size());

  // The segments a stroke can enter at each junction, with the junction it leads to.
  struct Exit {
    size_t segment;
    int to;
  };
  std::vector<std::vector<Exit>> exits(drawing.junctions.size());
  // A segment enterable from both ends is listed at both junctions under the same index, so
  // filling it once closes it at both.
  for (size_t k = 0; k < drawing.segments.size(); ++k) {
    const auto& s = drawing.segments[k];
    if (s.enterFromStart) exits[static_cast<size_t>(s.from)].push_back({k, s.to});
    if (s.enterFromEnd) exits[static_cast<size_t>(s.to)].push_back({k, s.from});
  }
  // Every segment has an enterable end, so a drawing with segments has somewhere to start.
  std::vector<int> starts;
  for (size_t j = 0; j < exits.size(); ++j)
    if (!exits[j].empty()) starts.push_back(static_cast<int>(j));
  if (starts.empty()) return figures;  // no segments: nothing to trace, nothing to get stuck on

  // A new generator for each call keeps the result independent of drawings measured before.
  Rng rng(Seed);
  int completed = 0;
  std::vector<bool> filled(drawing.segments.size());
  // Points into exits, which must not change from here on.
  std::vector<const Exit*> open;
  for (int stroke = 0; stroke < Strokes; ++stroke) {
    std::fill(filled.begin(), filled.end(), false);
    int at = starts[rng.Below(starts.size())];
    size_t count = 0;
    for (;;) {
      open.clear();
      for (const Exit& e : exits[static_cast<size_t>(at)])
        if (!filled[e.segment]) open.push_back(&e);
      // Reached by finished and stuck strokes alike; the count below tells them apart. The loop
      // must end, as each pass fills one more segment.
      if (open.empty()) break;
      const Exit& taken = *open[rng.Below(open.size())];
      filled[taken.segment] = true;
      ++count;
      at = taken.to;
    }
    if (count == drawing.segments.size()) ++completed;
  }
  figures.trapShare = 1 - static_cast<double>(completed) / Strokes;
  // With 8 segments and 500 of 2000 strokes completed, trapShare is 0.75 and the value 8 * (1 + 3)
  // = 32. A drawing with no traps is worth just its segment count.
  figures.value = figures.segments * (1 + 4 * figures.trapShare);
  return figures;
}

// Pairs entries by position and ignores the tail of the longer list. {1, 2, 3} against {3, 2, 1}
// gives -2 / sqrt(2 * 2) = -1.
double Difficulty::RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  if (n < 2) return 0;
  const std::vector<double> ra = Ranks({a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n)});
  const std::vector<double> rb = Ranks({b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)});
  // Sharing ranks among ties leaves their sum unchanged, so this is the mean of both rank lists.
  const double mean = (static_cast<double>(n) + 1) / 2;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < n; ++i) {
    sab += (ra[i] - mean) * (rb[i] - mean);
    saa += (ra[i] - mean) * (ra[i] - mean);
    sbb += (rb[i] - mean) * (rb[i] - mean);
  }
  // A list of equal values has no spread, and the division would be by zero.
  if (saa == 0 || sbb == 0) return 0;
  return sab / std::sqrt(saa * sbb);
}

}  // namespace content
