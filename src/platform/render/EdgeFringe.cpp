#include "platform/render/EdgeFringe.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"

namespace engine {
namespace {

// A miter grows as 1 / cos(half the turn); past this the corner is cut short so a sharp tip
// does not throw a long spike.
constexpr float MinMiterCos = 0.5f;

Vec2 RightNormal(Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  float length = d.Length();
  return length > 0 ? Vec2{d.y / length, -d.x / length} : Vec2{};
}

void BuildLoop(const std::vector<Vec2>& loop, float width, EdgeFringe::Strip& out) {
  const std::size_t n = loop.size();
  // Twice the signed area: positive for a counter-clockwise loop, whose outside is on the
  // right of each edge.
  double area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = loop[i], b = loop[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  float side = area >= 0 ? 1.f : -1.f;

  auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 p = loop[i];
    Vec2 before = RightNormal(loop[(i + n - 1) % n], p) * side;
    Vec2 after = RightNormal(p, loop[(i + 1) % n]) * side;
    Vec2 sum = before + after;
    float length = sum.Length();
    Vec2 miter = length > 1e-4f ? sum * (1 / length) : before;
    float along = std::max(miter.x * before.x + miter.y * before.y, MinMiterCos);
    out.vertices.push_back(p);
    out.vertices.push_back(p + miter * (width / along));
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t j = (i + 1) % static_cast<std::uint32_t>(n);
    std::uint32_t inI = base + 2 * i, outI = inI + 1, inJ = base + 2 * j, outJ = inJ + 1;
    out.indices.insert(out.indices.end(), {inI, inJ, outJ, inI, outJ, outI});
  }
}

}  // namespace

void EdgeFringe::Build(std::span<const Vec2> points, std::span<const std::uint32_t> outline,
                       float width, Strip& out) {
  if (!(width > 0)) return;
  std::vector<Vec2> loop;
  auto flush = [&] {
    // The loop closes on itself: a last point equal to the first adds nothing.
    while (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
    if (loop.size() >= 3) BuildLoop(loop, width, out);
    loop.clear();
  };
  for (std::uint32_t index : outline) {
    if (index == DrawList::OutlineBreak) {
      flush();
      continue;
    }
    if (index >= points.size()) continue;
    Vec2 p = points[index];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (loop.empty() || !(loop.back() == p)) loop.push_back(p);
  }
  flush();
}

}  // namespace engine
