#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// The camera is orthographic and unrotated, so world to screen is a scale and an offset; two
// projected points give both once a frame instead of walking the transform per vertex.
struct Projection {
  Vec2 origin, scale;
  // If (0, 0, 0) lands on pixel (400, 300) and (1, 1, 0) on (500, 400), the scale is (100, 100)
  // and world (2, -1) maps to (600, 200). A rotated camera would break this, as x and y are scaled
  // apart.
  explicit Projection(const Camera& camera) {
    Vec3 a = camera.WorldToScreenPoint({0, 0, 0});
    Vec3 b = camera.WorldToScreenPoint({1, 1, 0});
    origin = a.xy();
    scale = {b.x - a.x, b.y - a.y};
  }
  Vec2 operator()(Vec3 world) const {
    return {origin.x + world.x * scale.x, origin.y + world.y * scale.y};
  }
};

Color MaterialColor(const std::shared_ptr<Material>& material) {
  return material ? material->color : Color{1, 0, 1, 1};  // a missing material shows up loud
}

// AddMesh copies a mesh's outline unchanged, so both types must use the same separator.
static_assert(DrawList::OutlineBreak == Mesh::OutlineBreak);

}  // namespace

void SceneRenderer::Build(Runtime& runtime, DrawList& out) {
  Camera* camera = Camera::main();
  const Runtime::ScreenState& screen = runtime.screenState();
  out.Reset(screen.width, screen.height, camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  order_.Refresh(runtime);

  if (camera)
    for (const SceneDrawOrder::WorldEntry& item : order_.world())
      AddWorldItem(*camera, *item.renderer, out);

  layouts_.BeginFrame();
  for (const SceneDrawOrder::CanvasEntry& canvas : order_.canvases())
    AddCanvas(*canvas.canvas, order_.graphics(canvas), out);
  layouts_.EndFrame();
}

void SceneRenderer::AddWorldItem(const Camera& camera, const Renderer& renderer,
                                 DrawList& out) const {
  Color color = MaterialColor(renderer.material);
  // The mesh is tried first, so a mesh renderer reaches the disc branch only when it has no
  // source.
  if (const Mesh* mesh = renderer.worldMesh()) {
    AddMesh(camera, *mesh, color, out);
  } else if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
    AddPolyline(camera, line->WorldPositions(), line->width, color, out);
  } else if (dynamic_cast<const MeshRenderer*>(&renderer) && Input::GetMouseButton(0)) {
    // A mesh renderer without a mesh source stands for a sphere primitive: the stroke marker,
    // which only means something while the finger is down.
    const Transform& t = renderer.transform();
    // The scale is taken as a diameter: 0.5 gives a radius of 0.25 world units.
    AddDisc(camera, t.position(), t.lossyScale().x / 2, color, out);
  }
}

void SceneRenderer::AddMesh(const Camera& camera, const Mesh& mesh, Color color,
                            DrawList& out) const {
  if (mesh.empty() || color.a <= 0) return;
  Projection project(camera);
  DrawList::Triangles& batch = out.AddTriangles(color);
  batch.vertices.reserve(mesh.vertices.size());
  for (Vec3 v : mesh.vertices) batch.vertices.push_back(project(v));
  // The indices stay valid because the vertices were projected one for one in the same order;
  // leaving one out would shift the rest.
  batch.indices = mesh.indices;
  batch.outline = mesh.outline;
}

void SceneRenderer::AddPolyline(const Camera& camera, const std::vector<Vec3>& points, float width,
                                Color color, DrawList& out) const {
  if (points.size() < 2 || color.a <= 0) return;
  Projection project(camera);
  // World width to pixels on each side of the line: 0.1 at 100 pixels per unit gives 5. The
  // absolute value keeps it positive if the projection flips y.
  float half = width / 2 * std::fabs(project.scale.y);
  DrawList::Triangles& batch = out.AddTriangles(color);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = project(points[i]), b = project(points[i + 1]);
    Vec2 d = b - a;
    float length = d.Length();
    // Two points on the same pixel position have no direction, and the next line would divide by
    // zero.
    if (length <= 0) continue;
    // The direction turned a quarter and stretched to half the width: d = (10, 0) with half = 5
    // gives n = (0, 5), so the quad reaches 5 pixels to both sides.
    Vec2 n{-d.y / length * half, d.x / length * half};
    auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), {a - n, b - n, b + n, a + n});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Each segment is a closed loop of its own; the separator goes between loops, not before the
    // first.
    if (!batch.outline.empty()) batch.outline.push_back(DrawList::OutlineBreak);
    batch.outline.insert(batch.outline.end(), {base, base + 1, base + 2, base + 3});
  }
}

void SceneRenderer::AddDisc(const Camera& camera, Vec3 centre, float radius, Color color,
                            DrawList& out) const {
  if (radius <= 0 || color.a <= 0) return;
  Projection project(camera);
  Vec2 c = project(centre);
  float r = radius * std::fabs(project.scale.y);
  DrawList::Triangles& batch = out.AddTriangles(color);
  batch.vertices.push_back(c);
  for (int i = 0; i < DiscSegments; ++i) {
    float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / DiscSegments;
    batch.vertices.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    // The rim is vertices 1 to 32 around centre 0. The last step, i = 31, wraps to vertex 1 and
    // closes the disc.
    auto next = static_cast<std::uint32_t>(1 + (i + 1) % DiscSegments);
    batch.indices.insert(batch.indices.end(), {0u, static_cast<std::uint32_t>(1 + i), next});
    batch.outline.push_back(static_cast<std::uint32_t>(1 + i));
  }
}

// Graphic::DrawColor, with the canvas groups the walk found in place of a search up the tree:
// the same products in the same order, so the same colour to the bit.
Color SceneRenderer::DrawColor(const SceneDrawOrder::Drawn& drawn) const {
  Color c = drawn.graphic->color;
  float alpha = 1;
  const std::vector<const CanvasGroup*>& groups = order_.groups();
  // Each group is clamped by itself, so an alpha of 2 cannot make up for a 0.5 elsewhere. Two
  // groups at 0.5 over a colour alpha of 0.8 give 0.2.
  for (std::uint32_t i = drawn.firstGroup; i < drawn.firstGroup + drawn.groupCount; ++i)
    alpha *= Clamp01(groups[i]->alpha);
  c.a = Clamp01(c.a) * alpha;
  return c;
}

// One run a line, each in the line's box with the label's alignment: the backends place a line's
// picture in its box by the alignment, and the line's box is where that puts it in the label's
// box (TextLayout.h), so a one-line label is drawn where it always was.
void SceneRenderer::AddText(const Text& text, Rect box, float scale, Color color, DrawList& out) {
  if (text.text.empty()) return;
  const LaidOutText& laid = layouts_.Get(text, box, scale);
  for (const TextLine& line : laid.lines)
    if (!line.text.empty())
      out.AddText(line.text, line.box, laid.fontPixels, color, static_cast<int>(text.alignment));
}

void SceneRenderer::AddCanvas(const Canvas& canvas,
                              const std::vector<SceneDrawOrder::Drawn>& graphics, DrawList& out) {
  using Kind = SceneDrawOrder::Drawn::Kind;
  float scale = canvas.scaleFactor();
  for (const SceneDrawOrder::Drawn& drawn : graphics) {
    if (!drawn.rect) continue;
    Color color = DrawColor(drawn);
    if (color.a <= 0) continue;  // the invisible play-area surface, faded panels
    Rect r = drawn.rect->ScreenRect();
    if (drawn.kind == Kind::Text) {
      AddText(static_cast<const Text&>(*drawn.graphic), r, scale, color, out);
      continue;
    }
    const auto* image =
        drawn.kind == Kind::Image ? static_cast<const Image*>(drawn.graphic) : nullptr;
    float fill = image ? image->fillAmount() : 1;
    Image::FillMethod method = image ? image->fillMethod : Image::FillMethod::None;
    if (method != Image::FillMethod::None && fill <= 0) continue;
    DrawList::Triangles& batch =
        out.AddTriangles(color, image ? std::string_view(image->sprite) : std::string_view());
    auto corner = [&](float u, float v) {
      batch.vertices.push_back({r.x + u * r.width, r.y + v * r.height});
      batch.uvs.push_back({u, 1 - v});  // picture rows run top down
    };
    if (method == Image::FillMethod::Radial360 && fill < 1) {
      // A fan from the centre, clockwise from the top as the origin says.
      const int steps = std::max(2, static_cast<int>(std::ceil(fill * 64)));
      float start = std::numbers::pi_v<float> / 2 -
                    static_cast<float>(image->fillOrigin) * std::numbers::pi_v<float> / 2;
      corner(0.5f, 0.5f);
      for (int i = 0; i <= steps; ++i) {
        float a = start - 2 * std::numbers::pi_v<float> * fill * static_cast<float>(i) / steps;
        // Onto the rectangle's edge, so a full fill covers the whole quad.
        float cx = std::cos(a), cy = std::sin(a);
        float k = 0.5f / std::max(std::fabs(cx), std::fabs(cy));
        corner(0.5f + cx * k, 0.5f + cy * k);
        if (i > 0)
          batch.indices.insert(batch.indices.end(), {0u, static_cast<std::uint32_t>(i),
                                                     static_cast<std::uint32_t>(i + 1)});
      }
      for (std::uint32_t i = 0; i < batch.vertices.size(); ++i) batch.outline.push_back(i);
      continue;
    }
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (method == Image::FillMethod::Horizontal) {
      if (image->fillOrigin == 0)
        u1 = fill;
      else
        u0 = 1 - fill;
    } else if (method == Image::FillMethod::Vertical) {
      if (image->fillOrigin == 0)
        v1 = fill;
      else
        v0 = 1 - fill;
    }
    corner(u0, v0);
    corner(u1, v0);
    corner(u1, v1);
    corner(u0, v1);
    batch.indices = {0, 1, 2, 0, 2, 3};
    batch.outline = {0, 1, 2, 3};
  }
}

}  // namespace engine
