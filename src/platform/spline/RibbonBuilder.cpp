#include "platform/spline/RibbonBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/spline/Spline.h"
#include "platform/spline/WorldFrame.h"

namespace engine {
namespace {

constexpr int MinSamplesPerPiece = 8;
constexpr int MaxSegments = 1 << 16;  // a runaway density must not eat the memory

}  // namespace

void RibbonBuilder::Build(const Spline& spline, const WorldFrame& frame, const Options& options,
                          Mesh& out) {
  out.Clear();
  double from = options.from, to = options.to;
  double r = options.halfWidth;
  double scale = std::max({frame.ex.Length(), frame.ey.Length(), frame.ez.Length()});
  double worldLength = spline.Length(from, to) * scale;
  double density =
      std::isfinite(options.samplesPerUnit) ? std::max(0.0, options.samplesPerUnit) : 0;
  double wanted =
      std::max(worldLength * density,
               MinSamplesPerPiece * static_cast<double>(spline.PieceCount()) * (to - from));
  int segments = static_cast<int>(std::clamp(std::ceil(wanted), 1.0, double{MaxSegments}));

  // The ribbon lies in the drawing plane; the curve's z is kept.
  Vec2 lastNormal{0, 1};
  auto normalAt = [&](double f) {
    Vec3 t = frame.Direction(spline.Tangent(f));
    float len = std::sqrt(t.x * t.x + t.y * t.y);
    if (len > 0) lastNormal = {-t.y / len, t.x / len};
    return lastNormal;
  };
  auto offset = [&](Vec3 p, Vec2 dir, double k) {
    return Vec3{static_cast<float>(p.x + dir.x * k), static_cast<float>(p.y + dir.y * k), p.z};
  };

  out.vertices.reserve(2 * (segments + 1) + 2 * (std::max(options.capSegments, 0) + 2));
  out.indices.reserve(6 * segments + 6 * std::max(options.capSegments, 0));
  Vec3 first{}, last{};
  Vec2 firstNormal{}, lastN{};
  for (int i = 0; i <= segments; ++i) {
    double f = i == segments ? to : from + (to - from) * i / segments;
    Vec3 p = frame.Point(spline.Evaluate(f));
    Vec2 n = normalAt(f);
    if (i == 0) first = p, firstNormal = n;
    last = p, lastN = n;
    out.vertices.push_back(offset(p, n, r));   // left, 2i
    out.vertices.push_back(offset(p, n, -r));  // right, 2i + 1
    if (i > 0) {
      auto l0 = static_cast<std::uint32_t>(2 * i - 2), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
      out.indices.insert(out.indices.end(), {r0, r1, l1, r0, l1, l0});
    }
  }

  // Half discs: at the start from the left side round the back to the right, at the end from
  // the right round the front to the left; both counter-clockwise like the strip.
  auto cap = [&](Vec3 centre, Vec2 startDir) {
    int k = options.capSegments;
    if (k <= 0) return;
    auto c = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(centre);
    for (int j = 0; j <= k; ++j) {
      double a = std::numbers::pi * j / k;
      double ca = std::cos(a), sa = std::sin(a);
      Vec2 d{static_cast<float>(startDir.x * ca - startDir.y * sa),
             static_cast<float>(startDir.x * sa + startDir.y * ca)};
      out.vertices.push_back(offset(centre, d, r));
      if (j > 0) {
        auto v = static_cast<std::uint32_t>(c + j);
        out.indices.insert(out.indices.end(), {c, v, v + 1});
      }
    }
  };
  cap(first, firstNormal);
  cap(last, Vec2{-lastN.x, -lastN.y});
}

}  // namespace engine
