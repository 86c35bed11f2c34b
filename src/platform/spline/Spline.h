#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// A smooth curve through authored points: centripetal Catmull-Rom (alpha 0.5), which neither
// overshoots into loops nor forms cusps inside a piece. The curve's ends take their tangents from
// mirror images of the neighbouring points (P[-1] = 2 P[0] - P[1]), so two points give a straight
// segment. Consecutive duplicate points are skipped; one distinct point gives a zero-length spline.
//
// Fractions run 0..1 uniformly in arc length, not in the curve's own parameter: fraction 0.5 is
// always half way along. Arithmetic is in double; results are rounded to Vec3 at the end.
//
// The pieces and their arc-length tables are worked out on the first query after SetPoints, not
// by SetPoints itself: a level sets every segment's points at once and reads most of them only
// when they are first drawn. So even a const query may write, and a spline is read from one
// thread at a time.
class Spline {
 public:
  Spline();
  explicit Spline(std::vector<Vec3> points);

  // A point that is not finite is refused: one error line, and the old points stay.
  void SetPoints(std::vector<Vec3> points);
  const std::vector<Vec3>& points() const { return points_; }

  Vec3 Evaluate(double fraction) const;  // fraction clamped to 0..1
  // The same point before rounding to float, for checks finer than a float's resolution.
  std::array<double, 3> EvaluatePrecise(double fraction) const;
  Vec3 Tangent(double fraction) const;  // unit length; zero on a zero-length spline
  // Both at once, for sampling: one search instead of two.
  void Evaluate(double fraction, Vec3& position, Vec3& tangent) const;
  double Length(double from = 0, double to = 1) const;  // order irrelevant
  // The fraction of the point nearest to target over the whole curve (not a local minimum).
  double Project(Vec3 target) const;
  double FractionAtDistance(double distance) const;  // distance from the start, clamped
  size_t PieceCount() const {
    EnsureBuilt();
    return pieces_.size();
  }
  // Where authored point `index` lies; every point is passed through.
  double PointFraction(size_t index) const;

 private:
  using D3 = std::array<double, 3>;
  // p(u) = a + b u + c u^2 + d u^3 for u in 0..1, the piece from one distinct point to the next.
  struct Piece {
    D3 a, b, c, d;
    D3 end;                         // p(1), kept exact
    D3 lo, hi;                      // box around the Bezier control points: the curve lies inside
    double bb, bc, bd, cc, cd, dd;  // dot products of the coefficients, for distance polynomials
    // The slope of the squared distance to q, halved, is (p - a).p' + (a - q).p': Bernstein
    // coefficients of the first term and of p' (raised to degree 5), so a query only adds.
    std::array<double, 6> slopeOwn;
    std::array<D3, 6> slopeAlong;
    double start = 0, length = 0;     // arc length before the piece and along it
    size_t arcBegin = 0, arcEnd = 0;  // the piece's rows in arc_
  };
  // Cumulative arc length at parameter u inside one piece.
  struct ArcRow {
    double u, s;
    double speed;  // |p'(u)|: the slope of s(u), for a close first guess when inverting
  };

  void EnsureBuilt() const {
    if (stale_) Build();
  }
  void Build() const;
  D3 At(const Piece& piece, double u) const;
  D3 Derivative(const Piece& piece, double u) const;
  double Speed(const Piece& piece, double u) const;
  double GaussLength(const Piece& piece, double u0, double u1) const;
  double LengthTo(const Piece& piece, double u) const;  // from the piece's start to u
  // The piece and its parameter at arc length s from the spline's start.
  void Locate(double s, size_t& piece, double& u) const;
  void NearestOnPiece(const Piece& piece, const D3& q, double& bestD2, double& bestU) const;

  std::vector<Vec3> points_;
  // Everything below follows from points_ and is rebuilt when stale_.
  mutable bool stale_ = false;
  mutable std::vector<size_t> distinctIndex_;  // authored point -> index of its distinct point
  mutable std::vector<Piece> pieces_;
  mutable std::vector<ArcRow> arc_;
  mutable D3 single_{};  // the lone point of a zero-length spline
  mutable double length_ = 0;
};

}  // namespace engine
