#include "platform/spline/Spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/CaseName.h"

namespace platform_test {
namespace {

using engine::Spline;
using engine::Vec3;
using P3 = std::array<double, 3>;

double Dist(const P3& a, const P3& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}
P3 ToP3(Vec3 v) {
  return {v.x, v.y, v.z};
}

struct Curve {
  std::string name;
  std::vector<Vec3> points;
};
using test_support::PrintTo;  // the cases print by name

// Shapes whose distance function has several local minima for most targets.
std::vector<Curve> Curves() {
  std::vector<Vec3> nearLoop;
  for (int i = 0; i < 12; ++i) {
    // The last point, i = 11, lies at 0.96 * 360 = 345.6 degrees. On a radius of 2 that leaves the
    // two ends about 0.5 apart.
    double a = i * 2 * 3.14159265358979 * 0.96 / 11;  // stops short of closing
    nearLoop.push_back({static_cast<float>(2 * std::cos(a)), static_cast<float>(2 * std::sin(a))});
  }
  return {
      {"SCurve", {{0, 0}, {1, 1}, {2, 0}, {3, -1}, {4, 0}}},
      {"DoubleS", {{0, 0}, {1, 2}, {2, 0}, {3, -2}, {4, 0}, {5, 2}, {6, 0}}},
      {"Hairpin", {{0, 0}, {3, 0}, {3.3f, 0.5f}, {3, 1}, {0, 1}}},
      {"TightHairpin", {{0, 0}, {2, 0}, {0, 0.1f}}},
      {"NearLoop", nearLoop},
      {"SevenPiece", {{-3, -2}, {-2, 1}, {-1, -1}, {0, 2}, {1, -2}, {2, 1}, {3, -1}, {4, 2}}},
      {"Spatial", {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 3}, {0, 0, 4}}},
      {"Straight", {{-1, 2}, {3, -1}}},
  };
}

// The nearest point found by sampling the curve densely, then refining every sampled local
// minimum that could still be the deepest one by golden-section search.
class BruteForceNearest {
 public:
  static constexpr int Samples = 200000;

  explicit BruteForceNearest(const Spline& s) : spline_(s) {
    samples_.reserve(Samples + 1);
    // Both ends are included, hence Samples + 1 entries; index i stands for the fraction i /
    // Samples.
    for (int i = 0; i <= Samples; ++i)
      samples_.push_back(s.EvaluatePrecise(static_cast<double>(i) / Samples));
  }

  double Fraction(const P3& q) const {
    std::vector<double> d(samples_.size());
    double least = std::numeric_limits<double>::infinity();
    // The assignment inside min() stores each distance while the least is tracked, so one pass
    // does both.
    for (size_t i = 0; i < samples_.size(); ++i)
      least = std::min(least, d[i] = Dist(samples_[i], q));
    // Distance is 1-Lipschitz in arc length: no basin deeper than this can be missed.
    double margin = spline_.Length() / Samples * 2;
    // The margin is two sample spacings: for a curve 10 long, 10 / 200000 * 2 = 0.0001. The sample
    // closest to the true minimum is less than one spacing away from it, so its distance is too
    // large by less than that.
    double bestF = 0, bestD = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < d.size(); ++i) {
      // An end has one neighbour and counts as a minimum if it is no farther than that one. Using
      // <= keeps flat runs of equal samples, which a strict test would drop.
      bool local = (i == 0 || d[i] <= d[i - 1]) && (i + 1 == d.size() || d[i] <= d[i + 1]);
      if (!local || d[i] > least + margin) continue;
      double f = Refine(q, static_cast<double>(i) / Samples);
      double df = Dist(spline_.EvaluatePrecise(f), q);
      // Strict comparison: of several equally near points the one with the lowest fraction wins.
      if (df < bestD) bestD = df, bestF = f;
    }
    return bestF;
  }

 private:
  // Golden-section search between the two samples beside the centre, cut to 0..1. It relies on the
  // distance having a single minimum inside that narrow bracket.
  double Refine(const P3& q, double centre) const {
    double a = std::max(0.0, centre - 1.0 / Samples), b = std::min(1.0, centre + 1.0 / Samples);
    // g is about 0.618 and satisfies g * g = 1 - g, so one inner point can be reused at each step.
    // On 0..1 the points are 0.382 and 0.618; if the upper end drops to 0.618, the old 0.382 is
    // already the new upper point, since 0.618 * 0.618 = 0.382.
    const double g = (std::sqrt(5.0) - 1) / 2;
    auto at = [&](double f) { return Dist(spline_.EvaluatePrecise(f), q); };
    double x1 = b - g * (b - a), x2 = a + g * (b - a), f1 = at(x1), f2 = at(x2);
    // Each step keeps 0.618 of the bracket, so 80 steps shrink it by about 2e-17, below what a
    // double can resolve.
    for (int i = 0; i < 80; ++i) {
      if (f1 < f2) {
        // The order matters: x2 and f2 must take over the old x1 and f1 before those are computed
        // anew.
        b = x2, x2 = x1, f2 = f1, x1 = b - g * (b - a), f1 = at(x1);
      } else {
        a = x1, x1 = x2, f1 = f2, x2 = a + g * (b - a), f2 = at(x2);
      }
    }
    double m = 0.5 * (a + b);
    // The ends are candidates too: the search only narrows inside its bracket.
    for (double end : {0.0, 1.0})
      if (std::abs(end - centre) <= 1.0 / Samples && at(end) <= at(m)) m = end;
    return m;
  }

  // Held by reference, so the spline must outlive this object and keep its points, or the samples
  // no longer match.
  const Spline& spline_;
  std::vector<P3> samples_;
};

// Deterministic targets: uniform doubles from a fixed-seed engine, independent of the library's
// distribution classes.
class Targets {
 public:
  explicit Targets(std::uint32_t seed) : rng_(seed) {}
  double Uniform(double lo, double hi) {
    // The divisor is 2^32, one more than the engine's largest value, so the factor runs from 0 to
    // just under 1. A draw of 2^31 gives the middle of the range.
    return lo + (hi - lo) * (static_cast<double>(rng_()) / 4294967296.0);
  }

 private:
  std::mt19937 rng_;
};

class SplineProjection : public ::testing::TestWithParam<Curve> {};

TEST_P(SplineProjection, FindsTheGlobalNearestPointOnNearAndFarTargets) {
  const Curve& curve = GetParam();
  Spline s(curve.points);
  BruteForceNearest reference(s);
  const double length = s.Length();

  // Bounds of the control points per axis. They start inverted so that the first point replaces
  // both.
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (Vec3 p : curve.points)
    for (int a = 0; a < 3; ++a) {
      float v = a == 0 ? p.x : (a == 1 ? p.y : p.z);
      lo[a] = std::min(lo[a], v), hi[a] = std::max(hi[a], v);
    }
  // The fixed seed gives the same random sequence on every run.
  Targets rng(20240611);
  std::vector<std::pair<std::string, Vec3>> targets;
  for (int i = 0; i < 40; ++i) {
    Vec3 on = s.Evaluate(rng.Uniform(0, 1));
    targets.push_back({"on", on});
    Vec3 jitter{static_cast<float>(rng.Uniform(-0.1, 0.1)),
                static_cast<float>(rng.Uniform(-0.1, 0.1)),
                static_cast<float>(rng.Uniform(-0.1, 0.1))};
    targets.push_back({"near", on + jitter});
    Vec3 far;
    float* out[3] = {&far.x, &far.y, &far.z};
    for (int a = 0; a < 3; ++a) {
      // The added 1 keeps a flat axis from collapsing: a planar curve has z from 0 to 0, so span
      // is 1 and far targets get z between -3 and 3.
      double span = hi[a] - lo[a] + 1;
      *out[a] = static_cast<float>(rng.Uniform(lo[a] - 3 * span, hi[a] + 3 * span));
    }
    targets.push_back({"far", far});
  }
  // Centres of the bends, where the distance is nearly the same along a long stretch.
  targets.push_back({"centre", {0, 0}});
  // This lies inside the bend of Hairpin, as the origin is the centre of NearLoop. The targets are
  // tried on every curve, not just the one they suit.
  targets.push_back({"centre", {2.9f, 0.5f}});
  targets.push_back({"centre", {2, 0}});
  for (Vec3 p : curve.points) targets.push_back({"control point", p});

  for (const auto& [kind, t] : targets) {
    P3 q = ToP3(t);
    double found = s.Project(t);
    double expected = reference.Fraction(q);
    // Both answers are measured from the same double-precision target, so their distances can be
    // compared directly.
    double dFound = Dist(s.EvaluatePrecise(found), q);
    double dExpected = Dist(s.EvaluatePrecise(expected), q);
    // Length stands on both sides, so this allows a difference of 1e-6 in the fraction.
    bool sameFraction = std::abs(found - expected) * length <= 1e-6 * length;
    // Two equally near points (a tie) may be told apart either way; the distance must agree.
    bool sameDistance = std::abs(dFound - dExpected) <= 1e-9 * std::max(dExpected, 1e-3 * length);
    // The distance tolerance has a floor for targets on the curve, where dExpected is about 0:
    // with a length of 10 it is 1e-9 * 0.01 = 1e-11 and not zero.
    EXPECT_TRUE(sameFraction || sameDistance)
        << curve.name << " " << kind << " target (" << t.x << ", " << t.y << ", " << t.z
        << "): found " << found << " at " << dFound << ", expected " << expected << " at "
        << dExpected;
  }
}

INSTANTIATE_TEST_SUITE_P(Spline, SplineProjection, ::testing::ValuesIn(Curves()),
                         [](const auto& p) { return p.param.name; });

class SplineArcLength : public ::testing::TestWithParam<Curve> {};

// Measured against a dense polyline, which follows the curve whatever its parameterisation.
// Its chords cut corners by an amount that shrinks with the square of the spacing, so the
// polyline through every other sample gives a Richardson correction for tight bends.
TEST_P(SplineArcLength, FractionsAreUniformInArcLengthAndLengthsMatchThePolyline) {
  Spline s(GetParam().points);
  const int dense = 200000, marks = 50;
  std::vector<P3> p(dense + 1);
  for (int i = 0; i <= dense; ++i) p[i] = s.EvaluatePrecise(static_cast<double>(i) / dense);
  std::vector<double> along(dense + 1, 0);  // valid at even indices
  double fine = 0, coarse = 0;
  // Steps by two, so that each coarse chord spans exactly two fine ones.
  for (int i = 2; i <= dense; i += 2) {
    fine += Dist(p[i - 2], p[i - 1]) + Dist(p[i - 1], p[i]);
    coarse += Dist(p[i - 2], p[i]);
    // Halving the spacing quarters the error. If fine falls short by e, coarse falls short by 4e,
    // and (4 * (L - e) - (L - 4e)) / 3 = L.
    along[i] = (4 * fine - coarse) / 3;
  }
  const double length = s.Length();
  // The index used for the marks below is k * 200000 / 50 = 4000 * k, which is even and therefore
  // filled in.
  EXPECT_NEAR(along.back(), length, 1e-8 * length);
  for (int k = 0; k <= marks; ++k)
    EXPECT_NEAR(along[k * dense / marks], length * k / marks, 1e-8 * length) << "mark " << k;

  // Rounds to an even index, since the odd entries of along stay 0. Rounding also keeps 0.93 on
  // 186000 when the product comes out slightly low.
  auto at = [&](double f) { return along[2 * std::lround(f * dense / 2)]; };
  for (auto [a, b] : {std::pair{0.1, 0.7}, {0.93, 0.2}, {0.0, 1.0}, {0.5, 0.5}}) {
    EXPECT_DOUBLE_EQ(s.Length(a, b), s.Length(b, a));
    EXPECT_NEAR(s.Length(a, b), std::abs(at(b) - at(a)), 1e-8 * length);
  }
  EXPECT_DOUBLE_EQ(s.Length(-2, 3), length);  // fractions are clamped
  // Length(0, f) and FractionAtDistance must undo each other.
  for (double f : {0.0, 0.25, 0.6, 1.0})
    EXPECT_NEAR(s.FractionAtDistance(s.Length(0, f)), f, 1e-12);
  EXPECT_EQ(s.FractionAtDistance(-1), 0);
  EXPECT_EQ(s.FractionAtDistance(2 * length), 1);
}

TEST_P(SplineArcLength, PassesThroughEveryPointWithAUnitTangent) {
  const auto& points = GetParam().points;
  Spline s(points);
  // Starts below 0 so that the first point's fraction of 0 passes the strict check; these curves
  // have no repeated points, so the fractions must rise.
  double last = -1;
  for (size_t i = 0; i < points.size(); ++i) {
    double f = s.PointFraction(i);
    EXPECT_GT(f, last);
    last = f;
    P3 at = s.EvaluatePrecise(f);
    EXPECT_LT(Dist(at, ToP3(points[i])), 1e-12 * s.Length()) << "point " << i;
  }
  EXPECT_EQ(s.PointFraction(0), 0);
  EXPECT_EQ(s.PointFraction(points.size() - 1), 1);
  // The tangent points along the curve and has no kink at the authored points.
  for (double f = 0; f <= 1; f += 0.01) {
    Vec3 t = s.Tangent(f);
    EXPECT_NEAR(t.Length(), 1, 1e-6);
    double h = 1e-6;
    // Clamping makes the difference one-sided at the ends. Dividing by the real chord d, not by 2
    // * h, still gives a unit direction there.
    P3 a = s.EvaluatePrecise(std::max(0.0, f - h)), b = s.EvaluatePrecise(std::min(1.0, f + h));
    double d = Dist(a, b);
    EXPECT_NEAR((b[0] - a[0]) / d, t.x, 1e-4) << f;
    EXPECT_NEAR((b[1] - a[1]) / d, t.y, 1e-4) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Spline, SplineArcLength, ::testing::ValuesIn(Curves()),
                         [](const auto& p) { return p.param.name; });

TEST(SplineShape, TwoPointsMakeAStraightSegment) {
  // The legs are 3 and 4, so the length is 5 and the direction (0.6, 0.8).
  Spline s({{1, 1}, {4, 5}});
  EXPECT_EQ(s.PieceCount(), 1u);
  EXPECT_DOUBLE_EQ(s.Length(), 5);
  for (double f : {0.0, 0.3, 0.5, 1.0}) {
    P3 p = s.EvaluatePrecise(f);
    EXPECT_NEAR(p[0], 1 + 3 * f, 1e-12);
    EXPECT_NEAR(p[1], 1 + 4 * f, 1e-12);
  }
  Vec3 t = s.Tangent(0.4f);
  EXPECT_NEAR(t.x, 0.6, 1e-6);
  EXPECT_NEAR(t.y, 0.8, 1e-6);
  EXPECT_NEAR(s.Project({10, 0}), 0.92, 1e-12);  // (9, -1) runs 4.6 of 5 along (0.6, 0.8)
  EXPECT_EQ(s.Project({-10, -10}), 0);
  EXPECT_EQ(s.Project({40, 50}), 1);
}

TEST(SplineShape, RepeatedPointsAddNothingToTheCurve) {
  Spline plain({{0, 0}, {1, 0}, {2, 1}, {3, 1}});
  Spline repeated({{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 1}, {3, 1}, {3, 1}});
  EXPECT_EQ(repeated.PieceCount(), 3u);
  EXPECT_DOUBLE_EQ(repeated.Length(), plain.Length());
  for (double f : {0.0, 0.2, 0.5, 0.9, 1.0}) EXPECT_EQ(repeated.Evaluate(f), plain.Evaluate(f));
  // PointFraction takes indices into the points as given: 2 and 4 are the first and last copy of
  // (1, 0), so they share one fraction.
  EXPECT_EQ(repeated.PointFraction(2), repeated.PointFraction(4));
  EXPECT_EQ(repeated.PointFraction(7), 1);
}

TEST(SplineShape, ZeroLengthSplinesAnswerWithTheirPointAndNoNaN) {
  Vec3 p{2, -3, 1};
  // One point, two equal points and four equal points must behave alike: no pieces, no length, and
  // fraction 0 for every query.
  for (const auto& points : {std::vector<Vec3>{p}, {p, p}, {p, p, p, p}}) {
    Spline s(points);
    EXPECT_EQ(s.PieceCount(), 0u);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Length(1, 0), 0);
    EXPECT_EQ(s.Project({5, 5}), 0);
    EXPECT_EQ(s.FractionAtDistance(1), 0);
    EXPECT_EQ(s.PointFraction(points.size() - 1), 0);
    for (double f : {0.0, 0.5, 1.0}) {
      EXPECT_EQ(s.Evaluate(f), p);
      // A curve without length has no direction, so the tangent is the zero vector and not NaN.
      EXPECT_EQ(s.Tangent(f), Vec3{});
    }
  }
  // A spline that was given no points answers with the origin.
  Spline none;
  EXPECT_EQ(none.Evaluate(0.5), Vec3{});
  EXPECT_EQ(none.Length(), 0);
  EXPECT_EQ(none.Project({1, 1}), 0);
}

TEST(SplineShape, OutOfRangeAndNaNFractionsAreClamped) {
  Spline s({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_EQ(s.Evaluate(-0.5), s.Evaluate(0));
  EXPECT_EQ(s.Evaluate(7), s.Evaluate(1));
  // NaN counts as 0. It needs handling of its own, because NaN fails both comparisons of an
  // ordinary clamp and would pass through.
  EXPECT_EQ(s.Evaluate(std::nan("")), s.Evaluate(0));
  EXPECT_EQ(s.Length(std::nan(""), 1), s.Length());
  double f = s.Project({std::nanf(""), 1});  // a garbage target still gives a fraction
  EXPECT_TRUE(f >= 0 && f <= 1);
}

TEST(SplineShape, RefusesPointsThatAreNotFinite) {
  Spline s({{0, 0}, {1, 0}});
  engine::LogCapture log;
  // A single bad coordinate rejects the whole set; the finite points beside it are not taken over.
  s.SetPoints({{0, 0}, {std::numeric_limits<float>::infinity(), 1}, {2, 2}});
  s.SetPoints({{0, 0}, {1, std::nanf("")}});
  EXPECT_EQ(log.CountErrors(), 2);
  // Points are counted from 0, so the bad point is number 1 in both sets.
  EXPECT_TRUE(log.Contains("point 1"));
  ASSERT_EQ(s.points().size(), 2u);  // the old curve stays
  EXPECT_DOUBLE_EQ(s.Length(), 1);

  // Index 5 does not exist among two points: the call returns 0 and logs the third error.
  EXPECT_EQ(s.PointFraction(5), 0);
  EXPECT_EQ(log.CountErrors(), 3);
}

}  // namespace
}  // namespace platform_test
