#include "platform/spline/internal/SlopeRoots.h"

#include <cmath>

namespace engine {
namespace {

constexpr int MaxDepth = 40;

double Evaluate(const SlopeRoots::Power& c, double x) {
  return ((((c[5] * x + c[4]) * x + c[3]) * x + c[2]) * x + c[1]) * x + c[0];
}
double EvaluateSlope(const SlopeRoots::Power& c, double x) {
  return (((5 * c[5] * x + 4 * c[4]) * x + 3 * c[3]) * x + 2 * c[2]) * x + c[1];
}

// The one root in (a, b), where f(a) < 0 < f(b). Newton's error squares each step, so once a
// step is below 1e-7 of the span the root is known to about 1e-14 of it; a step that would
// leave the bracket bisects instead.
double Bracketed(const SlopeRoots::Power& c, double a, double b, double fa, double fb) {
  const double done = 1e-7 * (b - a);
  double x = (fa * b - fb * a) / (fa - fb);  // the secant's guess
  if (!(x > a && x < b)) x = 0.5 * (a + b);
  for (int i = 0; i < 100; ++i) {
    double f = Evaluate(c, x), df = EvaluateSlope(c, x);
    if (f == 0) return x;
    (f < 0 ? a : b) = x;
    double next = df != 0 ? x - f / df : a;
    if (!(next > a && next < b)) next = 0.5 * (a + b);
    if (std::abs(next - x) <= done) return next;
    x = next;
  }
  return x;
}

int SignChanges(const SlopeRoots::Bernstein& b) {
  int changes = 0;
  double last = 0;
  for (double v : b) {
    if (v == 0) continue;
    if (last != 0 && (v < 0) != (last < 0)) ++changes;
    last = v;
  }
  return changes;
}

}  // namespace

SlopeRoots::Bernstein SlopeRoots::ToBernstein(const Power& c) {
  // b_i = sum over j <= i of C(i, j) / C(5, j) c_j.
  static constexpr double Binomial5[6] = {1, 5, 10, 10, 5, 1};
  Bernstein b{};
  for (int i = 0; i < 6; ++i) {
    double choose = 1;  // C(i, j)
    for (int j = 0; j <= i; ++j) {
      b[i] += choose / Binomial5[j] * c[j];
      choose = choose * (i - j) / (j + 1);
    }
  }
  return b;
}

int SlopeRoots::RisingRoots(const Power& slope, const Bernstein& bernstein, double* out) {
  struct Span {
    double u0, u1;
    Bernstein b;
    int depth;
  };
  Span stack[MaxDepth + 2];
  int top = 0, n = 0;
  stack[top++] = {0, 1, bernstein, 0};
  while (top > 0 && n < MaxMinima) {
    Span s = stack[--top];
    int changes = SignChanges(s.b);
    if (changes == 0) continue;
    if (changes == 1) {
      // Near each end the slope has the sign of the first nonzero coefficient from that end,
      // so an exact zero at an end (a target on a control point) still brackets the root.
      double fa = 0, fb = 0;
      for (int k = 0; k < 6 && fa == 0; ++k) fa = s.b[k];
      for (int k = 5; k >= 0 && fb == 0; --k) fb = s.b[k];
      if (fa < 0) out[n++] = Bracketed(slope, s.u0, s.u1, fa, fb);
      continue;  // falling through zero: a maximum of the distance
    }
    double mid = 0.5 * (s.u0 + s.u1);
    if (s.depth >= MaxDepth || s.u1 - s.u0 < 1e-12) {
      out[n++] = mid;
      continue;
    }
    // de Casteljau at the middle; the right half is pushed first so minima come out ascending.
    Bernstein left, right, w = s.b;
    for (int k = 0; k < 6; ++k) {
      left[k] = w[0];
      right[5 - k] = w[5 - k];
      for (int i = 0; i < 5 - k; ++i) w[i] = 0.5 * (w[i] + w[i + 1]);
    }
    stack[top++] = {mid, s.u1, right, s.depth + 1};
    stack[top++] = {s.u0, mid, left, s.depth + 1};
  }
  return n;
}

}  // namespace engine
