/*
 * Checks the meshes drawn along a spline by measuring them, not by comparing vertex lists.
 * Vertices must lie near a finely sampled stretch of the curve, and probe points just inside and
 * just outside the outline must be covered or bare. Meshes are built on request, so the tests read
 * mesh() and then look at buildCount() to see whether a change caused a rebuild. The clip range, a
 * spline of zero length and the square-ended line renderer are covered too.
 */
#include "platform/spline/TubeGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineRenderer.h"
#include "support/TestRuntime.h"

namespace platform_test {
namespace {

using engine::Vec3;

// A range as set, the range expected back, and whether it leaves nothing to draw.
struct ClipCase {
  double from, to;
  double wantFrom, wantTo;
  bool empty;
};

TEST(TubeClipRange, IsClampedAndEmptyUnlessFromIsBelowTo) {
  TestRuntime t;
  engine::GameObject& go = t.rt.CreateObject("Segment");
  go.AddComponent<engine::SplineComputer>().SetPoints({{0, 0}, {1, 0}});
  auto& tube = go.AddComponent<engine::TubeGenerator>();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN becomes 0 on either side. That leaves 0..0.4 drawable, but turns 0.3..NaN into 0.3..0,
  // which is empty.
  for (const ClipCase& c : std::vector<ClipCase>{{0.2, 0.8, 0.2, 0.8, false},
                                                 {-0.5, 1.5, 0, 1, false},
                                                 {0.8, 0.2, 0.8, 0.2, true},  // kept as set
                                                 {0.5, 0.5, 0.5, 0.5, true},
                                                 {0, 0, 0, 0, true},
                                                 {nan, 0.4, 0, 0.4, false},
                                                 {0.3, nan, 0.3, 0, true}}) {
    tube.SetClipRange(c.from, c.to);
    EXPECT_EQ(tube.clipFrom(), c.wantFrom) << c.from << ".." << c.to;
    EXPECT_EQ(tube.clipTo(), c.wantTo) << c.from << ".." << c.to;
    EXPECT_EQ(tube.IsEmpty(), c.empty) << c.from << ".." << c.to;
    EXPECT_EQ(tube.mesh().empty(), c.empty) << c.from << ".." << c.to;
  }
  tube.SetClipRange(0.1, 0.2);
  // The single setters clamp too: 7 becomes 1 and -3 becomes 0.
  tube.SetClipTo(7);
  tube.SetClipFrom(-3);
  EXPECT_EQ(tube.clipFrom(), 0);
  EXPECT_EQ(tube.clipTo(), 1);
}

// True when p lies on the same side of all three edges, whichever way the triangle turns. Points
// on an edge count as inside, so a probe on the seam between two triangles is not missed. Only x
// and y are used.
bool Inside(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  auto cross = [](Vec3 o, Vec3 u, Vec3 v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// An S-shaped segment in a moved and turned level; the tube covers its middle stretch.
class TubeMesh : public ::testing::Test {
 protected:
  TubeMesh() {
    engine::Runtime::BuildScope build(t.rt);
    level = &t.rt.CreateObject("Level");
    level->transform().SetLocalPosition({3, 1});
    level->transform().SetLocalRotation(40);
    engine::GameObject& segment = t.rt.CreateObject("Segment", level);
    spline = &segment.AddComponent<engine::SplineComputer>();
    spline->SetPoints({{0, 0}, {1, 1}, {2, 0}, {3, -1}, {4, 0}});
    tube = &segment.AddComponent<engine::TubeGenerator>();  // finds the spline itself
    tube->radius = 0.1f;
    tube->SetClipRange(0.2, 0.7);
  }

  // The stretch, sampled finely in world space.
  std::vector<Vec3> Stretch(int n = 4000) const {
    // Takes the clip range from the tube at the time of the call. With 0.2..0.7 and 4000 steps the
    // samples are 0.000125 of the spline apart.
    std::vector<Vec3> out;
    for (int i = 0; i <= n; ++i)
      out.push_back(
          spline->EvaluatePosition(tube->clipFrom() + (tube->clipTo() - tube->clipFrom()) * i / n));
    return out;
  }

  TestRuntime t;
  engine::GameObject* level = nullptr;
  engine::SplineComputer* spline = nullptr;
  engine::TubeGenerator* tube = nullptr;
};

TEST_F(TubeMesh, LiesWithinTheRadiusOfTheStretchAndCoversItWithRoundEnds) {
  const engine::Mesh& mesh = tube->mesh();
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // Checked first because the lambdas below index the vertices without a bounds check.
  for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());

  const float r = tube->radius;
  std::vector<Vec3> stretch = Stretch();
  for (Vec3 v : mesh.vertices) {
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    float nearest = std::numeric_limits<float>::infinity();
    for (Vec3 s : stretch) nearest = std::min(nearest, Vec3::Distance(v, s));
    // The slack covers the gaps between samples of the stretch and float rounding.
    EXPECT_LE(nearest, r + 1e-3f);
  }
  // Triangles all turn the same way (no folds), and together they cover the stretch out to
  // 0.9 of the radius on both sides and beyond both ends.
  auto tri = [&](size_t k, int j) { return mesh.vertices[mesh.indices[3 * k + j]]; };
  size_t triangles = mesh.indices.size() / 3;
  for (size_t k = 0; k < triangles; ++k) {
    // The expression below is twice the signed area. Above 0 means counterclockwise, and it also
    // rules out triangles of zero area, which would make Inside() accept points anywhere on their
    // line.
    Vec3 a = tri(k, 0), b = tri(k, 1), c = tri(k, 2);
    EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0) << "triangle " << k;
  }
  auto covered = [&](Vec3 p) {
    for (size_t k = 0; k < triangles; ++k)
      if (Inside(p, tri(k, 0), tri(k, 1), tri(k, 2))) return true;
    return false;
  };
  Vec3 start = stretch.front(), end = stretch.back();
  // Directions at the two ends, used to step out past each cap: against the direction at the
  // start, along it at the end.
  Vec3 ts = spline->EvaluateDirection(tube->clipFrom()),
       te = spline->EvaluateDirection(tube->clipTo());
  // With a radius of 0.1 the probes sit 0.09 and 0.11 beyond the end points, so the edge of the
  // cap is caught between them.
  EXPECT_TRUE(covered(start - ts * (0.9f * r)));
  EXPECT_TRUE(covered(end + te * (0.9f * r)));
  EXPECT_FALSE(covered(start - ts * (1.1f * r)));  // the cap ends at the radius
  EXPECT_FALSE(covered(end + te * (1.1f * r)));
  for (double f = tube->clipFrom(); f <= tube->clipTo(); f += 0.01) {
    Vec3 p = spline->EvaluatePosition(f), d = spline->EvaluateDirection(f);
    // The direction turned a quarter to the left, so p + n and p - n probe the two sides of the
    // tube.
    Vec3 n{-d.y, d.x};
    EXPECT_TRUE(covered(p + n * (0.9f * r))) << f;
    EXPECT_TRUE(covered(p - n * (0.9f * r))) << f;
  }
  // Nothing beyond the stretch: a point on the curve well outside it is bare.
  EXPECT_FALSE(covered(spline->EvaluatePosition(0.1)));
  // The clip range ends at 0.7, so 0.8 is far enough along to be clear of the round cap.
  EXPECT_FALSE(covered(spline->EvaluatePosition(0.8)));
}

TEST_F(TubeMesh, RebuildsOnlyWhenSomethingItDependsOnChanged) {
  tube->mesh();
  EXPECT_EQ(tube->buildCount(), 1u);
  tube->mesh();
  // Setting equal values must not mark the mesh as changed, and neither must the frames that
  // follow.
  tube->SetClipRange(0.2, 0.7);  // the same range again
  t.rt.RunFrames(2);
  tube->mesh();
  EXPECT_EQ(tube->buildCount(), 1u);

  Vec3 before = tube->mesh().vertices.front();
  tube->SetClipTo(0.9);
  tube->mesh();
  EXPECT_EQ(tube->buildCount(), 2u);
  spline->SetPoints({{0, 0}, {1, 2}, {4, 0}});
  tube->mesh();
  EXPECT_EQ(tube->buildCount(), 3u);
  // The radius is a plain field with no setter, so the next mesh() has to notice the new value by
  // itself.
  tube->radius = 0.2f;
  tube->mesh();
  EXPECT_EQ(tube->buildCount(), 4u);

  // Moving the drawing moves the world-space mesh with it.
  before = tube->mesh().vertices.front();
  // Moves the parent up by 1, not the segment itself. The vertices are in world space, so this
  // needs a rebuild although spline and range are unchanged.
  level->transform().SetLocalPosition({3, 2});
  Vec3 after = tube->mesh().vertices.front();
  EXPECT_EQ(tube->buildCount(), 5u);
  EXPECT_NEAR(after.x - before.x, 0, 1e-5);
  EXPECT_NEAR(after.y - before.y, 1, 1e-5);
  tube->mesh();
  EXPECT_EQ(tube->buildCount(), 5u);
}

TEST_F(TubeMesh, ZeroLengthSplineDrawsADotWithoutNaN) {
  spline->SetPoints({{1, 1}, {1, 1}});
  // The full range is needed: an empty range would give no mesh, whatever the spline.
  tube->SetClipRange(0, 1);
  const engine::Mesh& mesh = tube->mesh();
  ASSERT_FALSE(mesh.empty());
  Vec3 centre = spline->EvaluatePosition(0);
  for (Vec3 v : mesh.vertices) {
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    // Both points coincide, so what is drawn can only come from the round ends: a disc of the
    // tube's radius around that point.
    EXPECT_LE(Vec3::Distance(v, centre), tube->radius + 1e-5f);
  }
  // Changing the number of cap segments must also cause a rebuild, this time to an empty mesh.
  tube->capSegments = 0;  // square ends leave nothing of a dot
  EXPECT_TRUE(tube->mesh().empty());
}

TEST(SplineRenderer, DrawsTheWholeSplineWithSquareEndsAndRebuildsLazily) {
  TestRuntime t;
  engine::GameObject& go = t.rt.CreateObject("Segment");
  auto& spline = go.AddComponent<engine::SplineComputer>();
  spline.SetPoints({{0, 0}, {2, 1}, {4, 0}});
  auto& line = go.AddComponent<engine::SplineRenderer>();  // finds the spline itself
  // The width is the full one, so vertices may lie up to 0.1 from the curve.
  line.width = 0.2f;
  const engine::Mesh& mesh = line.mesh();
  ASSERT_FALSE(mesh.empty());
  std::vector<Vec3> curve;
  for (int i = 0; i <= 4000; ++i) curve.push_back(spline.EvaluatePosition(i / 4000.0));
  Vec3 start = curve.front(), end = curve.back();
  Vec3 ts = spline.EvaluateDirection(0), te = spline.EvaluateDirection(1);
  for (Vec3 v : mesh.vertices) {
    float nearest = std::numeric_limits<float>::infinity();
    for (Vec3 c : curve) nearest = std::min(nearest, Vec3::Distance(v, c));
    EXPECT_LE(nearest, 0.1f + 1e-3f);
    // The dot product is the signed distance along the direction at that end. With square ends no
    // vertex may lie behind the start or past the finish, apart from rounding.
    EXPECT_GE(Vec3::Dot(v - start, ts), -1e-4f);  // nothing behind the start or past the end
    EXPECT_LE(Vec3::Dot(v - end, te), 1e-4f);
  }
  line.mesh();
  // The second mesh() call reuses the first build, and new points on the spline then lead to
  // exactly one more.
  EXPECT_EQ(line.buildCount(), 1u);
  spline.SetPoints({{0, 0}, {4, 0}});
  line.mesh();
  EXPECT_EQ(line.buildCount(), 2u);
}

}  // namespace
}  // namespace platform_test
