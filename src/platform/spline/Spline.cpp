#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/spline/internal/Fraction.h"
#include "platform/spline/internal/SlopeRoots.h"

namespace engine {
namespace {

using D3 = std::array<double, 3>;

D3 ToD3(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 ToVec3(const D3& v) {
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}
D3 Add(const D3& a, const D3& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
D3 Sub(const D3& a, const D3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
D3 Mul(const D3& a, double s) {
  return {a[0] * s, a[1] * s, a[2] * s};
}
double Dot(const D3& a, const D3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Norm(const D3& a) {
  return std::sqrt(Dot(a, a));
}

// Eight-point Gauss-Legendre on [-1, 1]: exact for polynomials up to degree 15, and the speed
// of a cubic is smooth, so a short stretch is measured to rounding error.
constexpr double GaussX[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                              0.9602898564975363};
constexpr double GaussW[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                              0.1012285362903763};

constexpr int ArcStartIntervals = 8;
constexpr int ArcMaxDepth = 24;
constexpr double ArcTolerance = 1e-14;  // of the piece's chord, per table interval

}  // namespace

inline double Spline::Speed(const Piece& pc, double u) const {
  // |p'(u)|^2 as a quartic in u, from the precomputed dot products.
  double q =
      pc.bb + u * (4 * pc.bc + u * (4 * pc.cc + 6 * pc.bd + u * (12 * pc.cd + u * 9 * pc.dd)));
  return std::sqrt(std::max(q, 0.0));
}

inline double Spline::GaussLength(const Piece& pc, double u0, double u1) const {
  double half = 0.5 * (u1 - u0), mid = 0.5 * (u0 + u1);
  double sum = 0;
  for (int i = 0; i < 4; ++i)
    sum += GaussW[i] * (Speed(pc, mid - half * GaussX[i]) + Speed(pc, mid + half * GaussX[i]));
  return sum * half;
}

Spline::Spline() = default;

Spline::Spline(std::vector<Vec3> points) {
  SetPoints(std::move(points));
}

void Spline::SetPoints(std::vector<Vec3> points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      Log::Error("Spline: point " + std::to_string(i) + " is not a finite position");
      return;
    }
  }
  points_ = std::move(points);
  stale_ = true;
}

void Spline::Build() const {
  stale_ = false;
  pieces_.clear();
  arc_.clear();
  distinctIndex_.clear();
  length_ = 0;
  single_ = {};

  // Repeated points would make zero-length knot intervals; they add nothing to the shape.
  std::vector<D3> p;
  p.reserve(points_.size());
  distinctIndex_.reserve(points_.size());
  for (const Vec3& v : points_) {
    if (p.empty() || ToD3(v) != p.back()) p.push_back(ToD3(v));
    distinctIndex_.push_back(p.size() - 1);
  }
  if (p.size() == 1) single_ = p[0];
  if (p.size() < 2) return;

  const size_t n = p.size();
  auto ext = [&](std::ptrdiff_t i) -> D3 {
    if (i < 0) return Sub(Mul(p[0], 2), p[1]);
    if (static_cast<size_t>(i) >= n) return Sub(Mul(p[n - 1], 2), p[n - 2]);
    return p[static_cast<size_t>(i)];
  };

  pieces_.resize(n - 1);
  arc_.reserve((n - 1) * (ArcStartIntervals + 1));  // the usual table: no interval split
  for (size_t i = 0; i + 1 < n; ++i) {
    auto k = static_cast<std::ptrdiff_t>(i);
    D3 p0 = ext(k - 1), p1 = ext(k), p2 = ext(k + 1), p3 = ext(k + 2);
    // Centripetal knots: intervals grow with the square root of the chord.
    double t01 = std::sqrt(Norm(Sub(p1, p0))), t12 = std::sqrt(Norm(Sub(p2, p1))),
           t23 = std::sqrt(Norm(Sub(p3, p2)));
    D3 m1 = Add(Sub(Mul(Sub(p1, p0), 1 / t01), Mul(Sub(p2, p0), 1 / (t01 + t12))),
                Mul(Sub(p2, p1), 1 / t12));
    D3 m2 = Add(Sub(Mul(Sub(p2, p1), 1 / t12), Mul(Sub(p3, p1), 1 / (t12 + t23))),
                Mul(Sub(p3, p2), 1 / t23));
    m1 = Mul(m1, t12);  // tangents in the piece's own parameter
    m2 = Mul(m2, t12);

    Piece& pc = pieces_[i];
    pc.a = p1;
    pc.b = m1;
    pc.c = Sub(Sub(Mul(Sub(p2, p1), 3), Mul(m1, 2)), m2);
    pc.d = Add(Add(Mul(Sub(p1, p2), 2), m1), m2);
    pc.end = p2;
    D3 bezier[4] = {p1, Add(p1, Mul(m1, 1.0 / 3)), Sub(p2, Mul(m2, 1.0 / 3)), p2};
    for (int axis = 0; axis < 3; ++axis) {
      pc.lo[axis] = pc.hi[axis] = bezier[0][axis];
      for (const D3& b : bezier) {
        pc.lo[axis] = std::min(pc.lo[axis], b[axis]);
        pc.hi[axis] = std::max(pc.hi[axis], b[axis]);
      }
    }
    pc.bb = Dot(pc.b, pc.b);
    pc.bc = Dot(pc.b, pc.c);
    pc.bd = Dot(pc.b, pc.d);
    pc.cc = Dot(pc.c, pc.c);
    pc.cd = Dot(pc.c, pc.d);
    pc.dd = Dot(pc.d, pc.d);
    pc.slopeOwn =
        SlopeRoots::ToBernstein({0, pc.bb, 3 * pc.bc, 2 * pc.cc + 4 * pc.bd, 5 * pc.cd, 3 * pc.dd});
    for (int axis = 0; axis < 3; ++axis) {
      SlopeRoots::Bernstein along =
          SlopeRoots::ToBernstein({pc.b[axis], 2 * pc.c[axis], 3 * pc.d[axis], 0, 0, 0});
      for (int j = 0; j < 6; ++j) pc.slopeAlong[j][axis] = along[j];
    }

    // Arc-length table: split until halving an interval no longer changes its measured length.
    pc.arcBegin = arc_.size();
    arc_.push_back({0, 0, Speed(pc, 0)});
    double tol = ArcTolerance * Norm(Sub(p2, p1));
    double s = 0;
    auto refine = [&](auto&& self, double u0, double u1, double whole, int depth) -> void {
      double mid = 0.5 * (u0 + u1);
      double left = GaussLength(pc, u0, mid), right = GaussLength(pc, mid, u1);
      if (depth >= ArcMaxDepth || std::abs(left + right - whole) <= tol) {
        s += left + right;
        arc_.push_back({u1, s, Speed(pc, u1)});
        return;
      }
      self(self, u0, mid, left, depth + 1);
      self(self, mid, u1, right, depth + 1);
    };
    for (int j = 0; j < ArcStartIntervals; ++j) {
      double u0 = static_cast<double>(j) / ArcStartIntervals;
      double u1 = static_cast<double>(j + 1) / ArcStartIntervals;
      refine(refine, u0, u1, GaussLength(pc, u0, u1), 0);
    }
    arc_.back().u = 1;
    pc.arcEnd = arc_.size();
    pc.start = length_;
    pc.length = s;
    length_ += s;
  }
}

Spline::D3 Spline::At(const Piece& pc, double u) const {
  if (u <= 0) return pc.a;
  if (u >= 1) return pc.end;
  D3 r;
  for (int i = 0; i < 3; ++i) r[i] = pc.a[i] + u * (pc.b[i] + u * (pc.c[i] + u * pc.d[i]));
  return r;
}

Spline::D3 Spline::Derivative(const Piece& pc, double u) const {
  D3 r;
  for (int i = 0; i < 3; ++i) r[i] = pc.b[i] + u * (2 * pc.c[i] + u * 3 * pc.d[i]);
  return r;
}

double Spline::LengthTo(const Piece& pc, double u) const {
  if (u <= 0) return 0;
  if (u >= 1) return pc.length;
  auto first = arc_.begin() + static_cast<std::ptrdiff_t>(pc.arcBegin);
  auto last = arc_.begin() + static_cast<std::ptrdiff_t>(pc.arcEnd);
  auto row = std::upper_bound(first, last, u, [](double v, const ArcRow& r) { return v < r.u; });
  --row;  // the row at or before u; the first row is u = 0
  return row->s + GaussLength(pc, row->u, u);
}

void Spline::Locate(double s, size_t& index, double& u) const {
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), s,
                             [](double v, const Piece& pc) { return v < pc.start; });
  index = it == pieces_.begin() ? 0 : static_cast<size_t>(it - pieces_.begin()) - 1;
  const Piece& pc = pieces_[index];
  double local = s - pc.start;
  if (local <= 0) {
    u = 0;
    return;
  }
  if (local >= pc.length) {
    u = 1;
    return;
  }
  auto first = arc_.begin() + static_cast<std::ptrdiff_t>(pc.arcBegin);
  auto last = arc_.begin() + static_cast<std::ptrdiff_t>(pc.arcEnd);
  auto next =
      std::upper_bound(first, last, local, [](double v, const ArcRow& r) { return v < r.s; });
  if (next == last) {
    u = 1;
    return;
  }
  const ArcRow& row = *(next - 1);
  double lo = row.u, hi = next->u;
  // Newton on length(u) = local, kept inside the table interval, which holds the answer. The
  // first guess is the cubic through the interval's ends with the inverse slopes 1 / speed
  // there, already close to rounding on fine intervals.
  double h = next->s - row.s, t = (local - row.s) / h;
  double m0 = h / row.speed, m1 = h / next->speed;
  double t2 = t * t, t3 = t2 * t;
  double x = (2 * t3 - 3 * t2 + 1) * row.u + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * next->u +
             (t3 - t2) * m1;
  if (!(x > lo && x < hi)) x = lo + (hi - lo) * t;
  for (int i = 0; i < 16; ++i) {
    double f = row.s + GaussLength(pc, row.u, x) - local;
    if (std::abs(f) <= 1e-16 * pc.length) break;
    if (f > 0)
      hi = x;
    else
      lo = x;
    double speed = Speed(pc, x);
    double nx = speed > 0 ? x - f / speed : lo;
    if (!(nx > lo && nx < hi)) nx = 0.5 * (lo + hi);
    // The error squares each step: after one below 1e-7, what is left is about 1e-14.
    bool converged = std::abs(nx - x) <= 1e-7;
    x = nx;
    if (converged) break;
  }
  u = x;
}

Vec3 Spline::Evaluate(double fraction) const {
  return ToVec3(EvaluatePrecise(fraction));
}

std::array<double, 3> Spline::EvaluatePrecise(double fraction) const {
  EnsureBuilt();
  if (pieces_.empty()) return single_;
  size_t i;
  double u;
  Locate(ClampFraction(fraction) * length_, i, u);
  return At(pieces_[i], u);
}

Vec3 Spline::Tangent(double fraction) const {
  Vec3 position, tangent;
  Evaluate(fraction, position, tangent);
  return tangent;
}

void Spline::Evaluate(double fraction, Vec3& position, Vec3& tangent) const {
  EnsureBuilt();
  if (pieces_.empty()) {
    position = ToVec3(single_);
    tangent = {};
    return;
  }
  size_t i;
  double u;
  Locate(ClampFraction(fraction) * length_, i, u);
  const Piece& pc = pieces_[i];
  position = ToVec3(At(pc, u));
  D3 d = Derivative(pc, u);
  double len = Norm(d);
  if (!(len > 0)) {  // not reached by a centripetal piece; the chord is the honest fallback
    d = Sub(pc.end, pc.a);
    len = Norm(d);
  }
  tangent = ToVec3(Mul(d, 1 / len));
}

double Spline::Length(double from, double to) const {
  EnsureBuilt();
  return std::abs(ClampFraction(to) - ClampFraction(from)) * length_;
}

double Spline::FractionAtDistance(double distance) const {
  EnsureBuilt();
  return length_ > 0 ? ClampFraction(distance / length_) : 0;
}

double Spline::PointFraction(size_t index) const {
  if (index >= points_.size()) {
    Log::Error("Spline: no point " + std::to_string(index) + " among " +
               std::to_string(points_.size()));
    return 0;
  }
  EnsureBuilt();
  if (pieces_.empty()) return 0;
  size_t k = distinctIndex_[index];
  return k >= pieces_.size() ? 1 : pieces_[k].start / length_;
}

void Spline::NearestOnPiece(const Piece& pc, const D3& q, double& bestD2, double& bestU) const {
  // Squared distance g(u) = |p(u) - q|^2 is a sextic; its minimum on 0..1 is at an end or where
  // its slope, a quintic, rises through zero, and every such root is found.
  D3 a = Sub(pc.a, q);
  double ab = Dot(a, pc.b), ac = Dot(a, pc.c), ad = Dot(a, pc.d);
  SlopeRoots::Power slope = {ab,        pc.bb + 2 * ac, 3 * (pc.bc + ad), 2 * pc.cc + 4 * pc.bd,
                             5 * pc.cd, 3 * pc.dd};
  SlopeRoots::Bernstein bern;
  for (int k = 0; k < 6; ++k) bern[k] = pc.slopeOwn[k] + Dot(a, pc.slopeAlong[k]);
  double candidates[SlopeRoots::MaxMinima + 2];
  int n = SlopeRoots::RisingRoots(slope, bern, candidates);
  candidates[n++] = 0;
  candidates[n++] = 1;
  for (int i = 0; i < n; ++i) {
    D3 diff = Sub(At(pc, candidates[i]), q);
    double d2 = Dot(diff, diff);
    if (d2 < bestD2) {
      bestD2 = d2;
      bestU = candidates[i];
    }
  }
}

double Spline::Project(Vec3 target) const {
  EnsureBuilt();
  if (pieces_.empty()) return 0;
  D3 q = ToD3(target);
  // The curve lies inside each piece's control box, so the distance to the box bounds the
  // distance to the piece from below: a piece whose box is farther than the best point found so
  // far cannot hold the nearest point. Start with the piece whose box is nearest.
  auto boxDistance2 = [&](const Piece& pc) {
    double d2 = 0;
    for (int i = 0; i < 3; ++i) {
      double e = std::max({pc.lo[i] - q[i], 0.0, q[i] - pc.hi[i]});
      d2 += e * e;
    }
    return d2;
  };
  size_t first = 0;
  double firstBound = boxDistance2(pieces_[0]);
  for (size_t i = 1; i < pieces_.size(); ++i) {
    double b = boxDistance2(pieces_[i]);
    if (b < firstBound) firstBound = b, first = i;
  }
  double bestD2 = std::numeric_limits<double>::infinity(), bestU = 0;
  size_t best = first;
  NearestOnPiece(pieces_[first], q, bestD2, bestU);
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (i == first || boxDistance2(pieces_[i]) >= bestD2) continue;
    double before = bestD2;
    NearestOnPiece(pieces_[i], q, bestD2, bestU);
    if (bestD2 < before) best = i;
  }
  const Piece& pc = pieces_[best];
  return ClampFraction((pc.start + LengthTo(pc, bestU)) / length_);
}

}  // namespace engine
