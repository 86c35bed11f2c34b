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

  // The ribbon lies in the drawing plane; the curve's z is kept. Where the curve runs along z
  // (or is a dot) the last good normal carries on.
  Vec2 normal{0, 1};
  auto sample = [&](double f, Vec3& p) {
    Vec3 local, tangent;
    spline.Evaluate(f, local, tangent);
    p = frame.Point(local);
    Vec3 t = frame.Direction(tangent);
    float len = std::sqrt(t.x * t.x + t.y * t.y);
    if (len > 0) normal = {-t.y / len, t.x / len};
    return normal;
  };
  auto offset = [&](Vec3 p, Vec2 dir, double k) {
    return Vec3{static_cast<float>(p.x + dir.x * k), static_cast<float>(p.y + dir.y * k), p.z};
  };

  int caps = std::max(options.capSegments, 0);
  out.vertices.reserve(2 * (segments + 1) + 2 * (caps + 2));
  out.indices.reserve(6 * segments + 6 * caps);
  Vec3 first;
  Vec2 firstNormal = sample(from, first);
  Vec3 last = first;  // a dot: the two caps make a disc
  Vec2 lastNormal = firstNormal;
  if (worldLength > 0) {
    for (int i = 0; i <= segments; ++i) {
      Vec3 p = first;
      Vec2 n = firstNormal;
      if (i > 0) n = sample(i == segments ? to : from + (to - from) * i / segments, p);
      out.vertices.push_back(offset(p, n, r));   // left, 2i
      out.vertices.push_back(offset(p, n, -r));  // right, 2i + 1
      if (i > 0) {
        auto l0 = static_cast<std::uint32_t>(2 * i - 2), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        out.indices.insert(out.indices.end(), {r0, r1, l1, r0, l1, l0});
      }
      last = p, lastNormal = n;
    }
  }

  // Half discs: at the start from the left side round the back to the right, at the end from
  // the right round the front to the left; both counter-clockwise like the strip.
  auto cap = [&](Vec3 centre, Vec2 startDir) {
    int k = caps;
    if (k == 0) return;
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
  auto startCap = static_cast<std::uint32_t>(out.vertices.size());
  cap(first, firstNormal);
  auto endCap = static_cast<std::uint32_t>(out.vertices.size());
  cap(last, Vec2{-lastNormal.x, -lastNormal.y});

  // The edge, counter-clockwise: round the start, up the right side, round the end, back down
  // the left. A cap's rim ends sit where the strip's end pair does, so the strip's end pair is
  // left out of the loop when there are caps.
  auto strip = static_cast<std::uint32_t>(worldLength > 0 ? segments : 0);
  auto rim = [&](std::uint32_t centre) {
    for (int j = 0; j <= caps; ++j)
      out.outline.push_back(centre + 1 + static_cast<std::uint32_t>(j));
  };
  out.outline.reserve(2 * strip + 2 * (caps + 1));
  if (caps > 0) {
    rim(startCap);
  } else if (strip > 0) {
    out.outline.insert(out.outline.end(), {0u, 1u});
  }
  for (std::uint32_t i = 1; i < strip; ++i) out.outline.push_back(2 * i + 1);
  if (caps > 0) {
    rim(endCap);
  } else if (strip > 0) {
    out.outline.insert(out.outline.end(), {2 * strip + 1, 2 * strip});
  }
  for (std::uint32_t i = strip; i-- > 1;) out.outline.push_back(2 * i);
}

}  // namespace engine
