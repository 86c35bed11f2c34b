#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneDrawOrder.h"
#include "platform/render/TextLayoutCache.h"

namespace engine {

class Camera;
class Canvas;
class Renderer;
class Text;
class Runtime;
struct Mesh;

// Turns the current scene into a draw list: the main camera's background, the world renderers
// (spline lines, polylines, meshes and tubes) by sortingOrder, then the UI canvases in order.
// Reads the scene only; call it after the frame, from the end-of-frame hook. What is drawn and in
// which order is kept between frames (SceneDrawOrder); what each thing looks like is read anew.
class SceneRenderer {
 public:
  // Without a main camera the world is skipped and the background is black.
  void Build(Runtime& runtime, DrawList& out);

  // Triangles of a disc drawn for a renderer that has no mesh source (the stroke marker).
  static constexpr int DiscSegments = 32;

 private:
  void AddWorldItem(const Camera& camera, const Renderer& renderer, DrawList& out) const;
  void AddMesh(const Camera& camera, const Mesh& mesh, Color color, DrawList& out) const;
  void AddPolyline(const Camera& camera, const std::vector<Vec3>& points, float width, Color color,
                   DrawList& out) const;
  void AddDisc(const Camera& camera, Vec3 centre, float radius, Color color, DrawList& out) const;
  void AddCanvas(const Canvas& canvas, const std::vector<SceneDrawOrder::Drawn>& graphics,
                 DrawList& out);
  void AddText(const Text& text, Rect box, float scale, Color color, DrawList& out);
  Color DrawColor(const SceneDrawOrder::Drawn& drawn) const;

  SceneDrawOrder order_;
  TextLayoutCache layouts_;
};

}  // namespace engine
