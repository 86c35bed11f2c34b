#include "levels/internal/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>

namespace content {
namespace {

// snprintf never writes past the buffer, so a huge value is cut short and does not overflow it.
std::string Fixed(double v, int decimals = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

std::string PointText(LevelDrawing::Point p) {
  return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")";
}

std::string List(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
  return out;
}

double Distance(LevelDrawing::Point a, LevelDrawing::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Finds the root that stands for the connected group of i; a root is its own parent. On the way
// each visited entry is pointed at its grandparent, which shortens later searches. With the chain
// 0, 1, 2, 3, Find(0) points 0 at 2, moves to 2 and returns 3.
int Find(std::vector<int>& parent, int i) {
  while (parent[static_cast<size_t>(i)] != i) {
    parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    i = parent[static_cast<size_t>(i)];
  }
  return i;
}

}  // namespace

std::vector<Problem> LevelRules::Check(const LevelDrawing& drawing, const std::string& file) {
  std::vector<Problem> out;
  // The list works because all five rules have the same signature. Its order is the order of the
  // problems in the output.
  for (auto* rule : {&CheckGraph, &CheckSolution, &CheckSpacing, &CheckChords, &CheckSafeArea}) {
    std::vector<Problem> found = rule(drawing, file);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

std::vector<int> LevelRules::OddJunctions(const LevelDrawing& drawing) {
  // A segment adds one at each of its ends, so a loop adds two to its junction and leaves it odd
  // or even as it was. The degrees sum to twice the number of segments, hence the count of odd
  // junctions is itself even.
  std::vector<int> degree(drawing.junctions.size(), 0);
  for (const auto& s : drawing.segments) {
    ++degree[static_cast<size_t>(s.from)];
    ++degree[static_cast<size_t>(s.to)];
  }
  std::vector<int> odd;
  for (size_t j = 0; j < degree.size(); ++j)
    if (degree[j] % 2 == 1) odd.push_back(static_cast<int>(j));
  return odd;
}

std::vector<Problem> LevelRules::CheckGraph(const LevelDrawing& drawing, const std::string& file) {
  std::vector<Problem> out;
  const size_t n = drawing.junctions.size();
  // Without segments every junction would be listed as loose, so this one problem replaces the
  // rest.
  if (drawing.segments.empty()) {
    out.push_back({file, "one graph", "the drawing has no segments"});
    return out;
  }
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<bool> used(n, false);
  for (const auto& s : drawing.segments) {
    used[static_cast<size_t>(s.from)] = used[static_cast<size_t>(s.to)] = true;
    // Joins the groups of the two ends by hanging one root under the other. If both ends are
    // already in one group, the root is set to itself and nothing changes.
    parent[static_cast<size_t>(Find(parent, s.from))] = Find(parent, s.to);
  }
  std::vector<int> loose;
  int pieces = 0;
  for (size_t j = 0; j < n; ++j) {
    // Unused junctions are their own roots as well, so they must be sorted out first or each would
    // count as a piece. Segments 0-1 and 2-3 with a junction 4 left over give two pieces and one
    // loose junction.
    if (!used[j])
      loose.push_back(static_cast<int>(j));
    else if (Find(parent, static_cast<int>(j)) == static_cast<int>(j))
      ++pieces;
  }
  if (!loose.empty())
    out.push_back({file, "one graph", "junctions with no segment: " + List(loose)});
  if (pieces > 1)
    out.push_back(
        {file, "one graph", "the segments form " + std::to_string(pieces) + " separate pieces"});

  // A connected graph can be drawn in one stroke without repeating a segment exactly when 0 or 2
  // junctions have odd degree. A square with one diagonal has two; with both diagonals, uncut
  // where they cross, it has four and is refused.
  const std::vector<int> odd = OddJunctions(drawing);
  if (odd.size() != 0 && odd.size() != 2)
    out.push_back({file, "odd junctions",
                   std::to_string(odd.size()) + " junctions of odd degree (" + List(odd) +
                       "); one stroke allows 0 or 2"});
  return out;
}

std::vector<Problem> LevelRules::CheckSolution(const LevelDrawing& drawing,
                                               const std::string& file) {
  std::vector<Problem> out;
  auto fail = [&](std::string detail) {
    out.push_back({file, "solution trail", std::move(detail)});
  };
  std::vector<int> uses(drawing.segments.size(), 0);
  for (size_t i = 0; i < drawing.solution.size(); ++i) {
    // The reader refuses a step entered at an end without a record, so only the trail is left.
    const LevelDrawing::Step& step = drawing.solution[i];
    const std::string name = "step " + std::to_string(i) + " (segment " +
                             std::to_string(step.segment) + " from its " +
                             (step.fromStart ? "from" : "to") + " end)";
    // Testing for exactly 2 reports a repeated segment once, however often it is used after that.
    if (++uses[static_cast<size_t>(step.segment)] == 2)
      fail(name + " uses the segment a second time");
    // Each step is compared with the step before it as written, not with a repaired trail. If the
    // middle step of 0-1, 1-2, 2-3 is reversed, it starts at 2 instead of 1, and the next step
    // starts at 2 while the stroke is at 1, so two problems appear.
    if (i > 0) {
      const int previousEnd = drawing.StepEnd(drawing.solution[i - 1]);
      if (drawing.StepStart(step) != previousEnd)
        fail(name + " starts at junction " + std::to_string(drawing.StepStart(step)) +
             " but the stroke is at junction " + std::to_string(previousEnd));
    }
  }
  std::vector<int> missing;
  // An empty solution ends up here with every segment listed.
  for (size_t k = 0; k < uses.size(); ++k)
    if (uses[k] == 0) missing.push_back(static_cast<int>(k));
  if (!missing.empty()) fail("segments never traced: " + List(missing));
  return out;
}

std::vector<Problem> LevelRules::CheckSpacing(const LevelDrawing& drawing,
                                              const std::string& file) {
  std::vector<Problem> out;
  const auto& js = drawing.junctions;
  // Starting b after a visits each pair once and never compares a junction with itself. A distance
  // of exactly the minimum passes.
  for (size_t a = 0; a < js.size(); ++a)
    for (size_t b = a + 1; b < js.size(); ++b)
      if (double d = Distance(js[a], js[b]); d < MinJunctionSpacing)
        out.push_back({file, "junction spacing",
                       "junctions " + std::to_string(a) + " and " + std::to_string(b) + " are " +
                           Fixed(d) + " apart (at least " + Fixed(MinJunctionSpacing) + ")"});

  for (size_t k = 0; k < drawing.segments.size(); ++k) {
    const auto& segment = drawing.segments[k];
    const engine::Spline& spline = drawing.splines[k];
    for (size_t j = 0; j < js.size(); ++j) {
      // A segment is meant to reach its own two junctions, so measuring the distance to them would
      // always look like a breach.
      if (static_cast<int>(j) == segment.from || static_cast<int>(j) == segment.to) continue;
      const engine::Vec3 target(static_cast<float>(js[j].x), static_cast<float>(js[j].y), 0.0f);
      // Project finds where on the curve the nearest point lies and EvaluatePrecise turns that
      // into coordinates. Measuring the curve and not its chord catches a bulge towards a third
      // junction.
      const auto nearest = spline.EvaluatePrecise(spline.Project(target));
      const double d = Distance({nearest[0], nearest[1]}, js[j]);
      if (d < MinJunctionClearance)
        out.push_back({file, "segment clearance",
                       "segment " + std::to_string(k) + " passes " + Fixed(d) + " from junction " +
                           std::to_string(j) + " (at least " + Fixed(MinJunctionClearance) + ")"});
    }
  }
  return out;
}

std::vector<Problem> LevelRules::CheckChords(const LevelDrawing& drawing, const std::string& file) {
  std::vector<Problem> out;
  struct Chord {
    int segment;
    double degrees;
  };
  std::vector<std::vector<Chord>> at(drawing.junctions.size());
  for (size_t k = 0; k < drawing.segments.size(); ++k) {
    const auto& s = drawing.segments[k];
    // Files the segment under one junction with the direction of its chord as seen from there. It
    // is called for both ends, since the chord points the opposite way at the other one.
    auto add = [&](int here, int far) {
      const auto& a = drawing.junctions[static_cast<size_t>(here)];
      const auto& b = drawing.junctions[static_cast<size_t>(far)];
      at[static_cast<size_t>(here)].push_back(
          {static_cast<int>(k), std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi});
    };
    add(s.from, s.to);
    add(s.to, s.from);
  }
  // A hair of slack so that an exact 30 degrees authored by hand is not refused on rounding.
  constexpr double Slack = 1e-6;
  // Two segments joining the same pair of junctions have equal chords, so they are reported
  // however far apart their curves run.
  for (size_t j = 0; j < at.size(); ++j)
    for (size_t a = 0; a < at[j].size(); ++a)
      for (size_t b = a + 1; b < at[j].size(); ++b) {
        // atan2 gives angles from -180 to 180, so the plain difference can reach 360 and the way
        // round the other side may be shorter. Chords at 170 and -170 differ by 340, which becomes
        // 20 and is refused.
        double diff = std::fabs(at[j][a].degrees - at[j][b].degrees);
        if (diff > 180) diff = 360 - diff;
        if (diff < MinChordDegrees - Slack)
          out.push_back({file, "chord angle",
                         "at junction " + std::to_string(j) + " the chords of segments " +
                             std::to_string(at[j][a].segment) + " and " +
                             std::to_string(at[j][b].segment) + " are " + Fixed(diff, 1) +
                             " degrees apart (at least " + Fixed(MinChordDegrees, 0) + ")"});
      }
  return out;
}

std::vector<Problem> LevelRules::CheckSafeArea(const LevelDrawing& drawing,
                                               const std::string& file) {
  std::vector<Problem> out;
  for (size_t k = 0; k < drawing.splines.size(); ++k) {
    // The point furthest outside tells the author how far to pull the curve in.
    double worst = 0;
    LevelDrawing::Point worstPoint;
    for (LevelDrawing::Point p : Sample(drawing.splines[k])) {
      // Takes the largest overshoot past the four sides, and the 0.0 covers points inside. The
      // point (4.8, 6.0) is 0.3 too far right and 0.5 too high, which gives 0.5.
      const double outside =
          std::max({SafeLeft - p.x, p.x - SafeRight, SafeBottom - p.y, p.y - SafeTop, 0.0});
      // The point is set together with a positive overshoot, so the message below, printed just
      // for worst above 0, has a real point to show. Of equal overshoots the first is kept.
      if (outside > worst) {
        worst = outside;
        worstPoint = p;
      }
    }
    if (worst > 0)
      out.push_back({file, "safe area",
                     "segment " + std::to_string(k) + " reaches " + PointText(worstPoint) +
                         ", outside x in [" + Fixed(SafeLeft, 1) + ", " + Fixed(SafeRight, 1) +
                         "], y in [" + Fixed(SafeBottom, 1) + ", " + Fixed(SafeTop, 1) + "]"});
  }
  return out;
}

std::vector<LevelDrawing::Point> LevelRules::Sample(const engine::Spline& spline) {
  const double length = spline.Length();
  // Compared as doubles first: the loader bounds coordinates, but a length is never cast to a
  // count it might not fit.
  const double wanted = std::ceil(length / SampleSpacing);
  // The count stays between 64 and MaxSamples. A length of 3.205 wants 320.5, rounded up to 321
  // steps; 0.2 wants 20 and gets 64; 250 wants 25,000 and gets 20,000. The lower bound also keeps
  // the division below from being by zero for a curve without length.
  const size_t steps = wanted >= static_cast<double>(MaxSamples) ? MaxSamples
                       : wanted > 64                             ? static_cast<size_t>(wanted)
                                                                 : 64;
  std::vector<LevelDrawing::Point> points;
  points.reserve(steps + 1);
  // One point more than there are steps, so the parameter runs from exactly 0 to exactly 1 and
  // both ends are included.
  for (size_t i = 0; i <= steps; ++i) {
    const auto p = spline.EvaluatePrecise(static_cast<double>(i) / static_cast<double>(steps));
    points.push_back({p[0], p[1]});
  }
  return points;
}

}  // namespace content
