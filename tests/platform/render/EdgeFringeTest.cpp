#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/DrawListKeys.h"
#include "platform/render/EdgeFringe.h"
#include "platform/render/Mesh.h"
#include "platform/spline/RibbonBuilder.h"
#include "platform/spline/Spline.h"
#include "platform/spline/WorldFrame.h"

namespace platform_test {
namespace {

using engine::DrawList;
using engine::EdgeFringe;
using engine::Vec2;

constexpr std::uint32_t Break = DrawList::OutlineBreak;

// The signed area of a loop of points (counter-clockwise positive).
double LoopArea(const std::vector<Vec2>& loop) {
  double area = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return area / 2;
}

TEST(EdgeFringe, LiesOutsideTheShapeWhicheverWayItsOutlineRuns) {
  const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (std::vector<std::uint32_t> outline :
       {std::vector<std::uint32_t>{0, 1, 2, 3}, std::vector<std::uint32_t>{3, 2, 1, 0}}) {
    EdgeFringe::Strip strip;
    EdgeFringe::Build(square, outline, 1, strip);
    ASSERT_EQ(strip.vertices.size(), 8u);
    ASSERT_EQ(strip.indices.size(), 24u);  // a quad an edge
    for (std::size_t i = 0; i < strip.vertices.size(); i += 2) {
      Vec2 edge = strip.vertices[i], out = strip.vertices[i + 1];
      bool corner = std::find(square.begin(), square.end(), edge) != square.end();
      EXPECT_TRUE(corner);
      // Out along the corner's diagonal, so each side's strip is one pixel wide.
      Vec2 d = out - edge;
      EXPECT_NEAR(std::fabs(d.x), 1, 1e-5);
      EXPECT_NEAR(std::fabs(d.y), 1, 1e-5);
      EXPECT_TRUE(out.x < 0 || out.x > 10);
      EXPECT_TRUE(out.y < 0 || out.y > 10);
    }
  }
}

TEST(EdgeFringe, SharpTipsAreCutShortAndBadLoopsSkipped) {
  // A thin spike: its tip's miter would reach far out; it is held to twice the width.
  const std::vector<Vec2> spike{{0, 0}, {100, 1}, {0, 2}, {5, 5}, {5, 5}};
  EdgeFringe::Strip strip;
  EdgeFringe::Build(spike, std::vector<std::uint32_t>{0, 1, 2}, 1, strip);
  ASSERT_EQ(strip.vertices.size(), 6u);
  EXPECT_LE((strip.vertices[3] - strip.vertices[2]).Length(), 2.0001f);

  strip.Clear();
  // Two points, a repeated point, an index out of range, a loop closed on its first point: only
  // the two real triangles' worth of distinct points make strips.
  EdgeFringe::Build(
      spike, std::vector<std::uint32_t>{0, 1, Break, 3, 4, 9, Break, 0, 1, 2, 0, Break}, 1, strip);
  EXPECT_EQ(strip.vertices.size(), 6u);
  strip.Clear();
  EdgeFringe::Build(spike, std::vector<std::uint32_t>{0, 1, 2}, 0, strip);
  EXPECT_TRUE(strip.vertices.empty());
}

// The ribbon's outline must go round exactly what its triangles cover, with or without caps
// and for a dot, or smoothing would paint beside the shape instead of along its edge.
TEST(RibbonOutline, EnclosesTheTrianglesArea) {
  struct Case {
    std::vector<engine::Vec3> points;
    int caps;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {4, 0, 0}}, 0},
      {{{0, 0, 0}, {4, 0, 0}}, 8},
      {{{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {5, -2, 0}}, 6},
      {{{1, 1, 0}, {1, 1, 0}}, 8},  // a dot: the two caps make a disc
  };
  for (const Case& c : cases) {
    engine::Spline spline;
    spline.SetPoints(c.points);
    engine::RibbonBuilder::Options o;
    o.halfWidth = 0.25f;
    o.capSegments = c.caps;
    engine::Mesh mesh;
    engine::RibbonBuilder::Build(spline, engine::WorldFrame{}, o, mesh);
    double triangles = 0;
    auto at = [&](std::uint32_t i) { return Vec2{mesh.vertices[i].x, mesh.vertices[i].y}; };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
      triangles +=
          LoopArea({at(mesh.indices[t]), at(mesh.indices[t + 1]), at(mesh.indices[t + 2])});
    std::vector<Vec2> loop;
    for (std::uint32_t i : mesh.outline) {
      ASSERT_NE(i, Break);
      ASSERT_LT(i, mesh.vertices.size());
      loop.push_back(at(i));
    }
    ASSERT_GT(triangles, 0);
    EXPECT_NEAR(LoopArea(loop), triangles, triangles * 1e-5);
  }
}

TEST(DrawListKeys, OnlyTheChangedCommandGetsANewKey) {
  auto build = [](float shift, const char* label) {
    DrawList list;
    list.Reset(100, 200, {0, 0, 0, 1});
    list.AddQuad({1, 0, 0, 1}, {0, 0}, {10, 0}, {10, 10}, {0, 10});
    list.AddQuad({0, 1, 0, 1}, {20 + shift, 0}, {30, 0}, {30, 10}, {20, 10});
    list.AddText({label, {0, 0, 50, 20}, 12, {1, 1, 1, 1}, 4});
    return list;
  };
  std::vector<std::uint64_t> a, b, c;
  std::uint64_t fa = 0, fb = 0, fc = 0;
  engine::DrawListKeys::Compute(build(0, "3"), a, fa);
  engine::DrawListKeys::Compute(build(0, "3"), b, fb);
  EXPECT_EQ(a, b);
  EXPECT_EQ(fa, fb);
  engine::DrawListKeys::Compute(build(0.5f, "4"), c, fc);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0], a[0]);
  EXPECT_NE(c[1], a[1]);
  EXPECT_NE(c[2], a[2]);
  EXPECT_EQ(fc, fa);
  EXPECT_EQ(engine::DrawListKeys::CommonPrefix(a, c), 1u);
  EXPECT_EQ(engine::DrawListKeys::CommonPrefix(a, b), 3u);

  DrawList other;
  other.Reset(100, 201, {0, 0, 0, 1});
  engine::DrawListKeys::Compute(other, c, fc);
  EXPECT_NE(fc, fa);
  EXPECT_TRUE(c.empty());
}

}  // namespace
}  // namespace platform_test
