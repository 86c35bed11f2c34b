#include "scenes/LayoutRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/LevelCompleteLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/UiLayout.h"
#include "scenes/LevelView.h"
#include "scenes/internal/Palette.h"

namespace scenes {
namespace {

using nlohmann::ordered_json;

// Hundredths of a dp: finer than anything a check judges, and stable to read.
double LayoutDp(double value) {
  return std::round(value * 100) / 100 + 0.0;  // + 0.0 turns -0 into 0
}

std::string LayoutHex(engine::Color c) {
  auto channel = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

// Screen pixels (origin bottom left) to dp from the top left.
struct DpFrame {
  float height = 0;   // pixels
  float density = 1;  // pixels per dp

  ordered_json Box(engine::Rect r) const {
    return {LayoutDp(r.x / density), LayoutDp((height - r.y - r.height) / density),
            LayoutDp(r.width / density), LayoutDp(r.height / density)};
  }
};

ordered_json ScreenMembers(const engine::Runtime& runtime, const DpFrame& frame) {
  const engine::Runtime::ScreenState& screen = runtime.screenState();
  return {{"w", LayoutDp(screen.width / frame.density)},
          {"h", LayoutDp(screen.height / frame.density)},
          {"density", LayoutDp(frame.density)},
          {"safe", frame.Box(screen.safeArea)}};
}

engine::Color TintOf(const std::shared_ptr<engine::Material>& material) {
  return material ? material->color : engine::Color{};
}

// The drawing's box on the screen: its curves, widened by half the widest line.
// The drawing's box on the screen: its world box (curves widened by half the widest line, as
// the level-complete panel frames it) through the camera.
std::optional<engine::Rect> DrawingBox(const LevelView& level, const engine::Camera& camera) {
  const std::optional<engine::Rect> world =
      Tavro::Pathlet::LevelCompleteLayout::DrawingBounds(*level.root);
  if (!world) return std::nullopt;
  const engine::Vec3 low = camera.WorldToScreenPoint({world->x, world->y, 0});
  const engine::Vec3 high =
      camera.WorldToScreenPoint({world->x + world->width, world->y + world->height, 0});
  return engine::Rect{std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                      std::fabs(high.y - low.y)};
}

ordered_json LevelMembers(const LevelView& level, const engine::Camera* camera,
                          const DpFrame& frame) {
  if (!level || !camera || !level.root->activeInHierarchy()) return nullptr;
  const std::optional<engine::Rect> box = DrawingBox(level, *camera);
  const std::vector<Tavro::Pathlet::PathDrawing*> drawings = level.pathDrawings();
  if (!box || drawings.empty()) return nullptr;
  const Tavro::Pathlet::PathDrawing& first = *drawings.front();
  const auto* line = level.root->GetComponentInChildren<engine::LineRenderer>();
  ordered_json lines;
  if (line) lines["untraced"] = LayoutHex(TintOf(line->material));
  lines["basic"] = LayoutHex(TintOf(first.basicMaterial));
  lines["filled"] = LayoutHex(TintOf(first.filledMaterial));
  lines["fail"] = LayoutHex(TintOf(first.failMaterial));
  return {{"rect", frame.Box(*box)},
          {"background", LayoutHex(camera->backgroundColor)},
          {"lines", std::move(lines)}};
}

ordered_json ElementMembers(const engine::UiElement& e, const DpFrame& frame) {
  ordered_json out = {{"object", e.object},
                      {"path", e.path},
                      {"kind", std::string(engine::UiElementKindName(e.kind))},
                      {"panel", e.panel ? ordered_json(*e.panel) : ordered_json(nullptr)},
                      {"rect", frame.Box(e.rect)},
                      {"interactive", e.interactive}};
  if (e.kind != engine::UiElement::Kind::Text) return out;
  out["text"] = e.text;
  out["fontSize"] = LayoutDp(e.fontPixels / frame.density);
  out["extent"] = frame.Box(e.extent);
  out["color"] = LayoutHex(e.color);
  out["background"] = LayoutHex(e.background);
  out["contrast"] = LayoutDp(ContrastRatio(e.color, e.background));
  return out;
}

}  // namespace

ordered_json LayoutRecord(engine::Runtime& runtime, const LevelView& level) {
  const engine::Runtime::ScreenState& screen = runtime.screenState();
  const DpFrame frame{static_cast<float>(screen.height), screen.dpi > 0 ? screen.dpi / 160.f : 1.f};
  const engine::Camera* camera = engine::Camera::main();
  const engine::Color clear = camera ? camera->backgroundColor : engine::Color{0, 0, 0, 1};
  const engine::UiLayout ui = engine::CollectUiLayout(runtime, clear);
  ordered_json elements = ordered_json::array();
  for (const engine::UiElement& element : ui.elements)
    elements.push_back(ElementMembers(element, frame));
  // A full-screen ad or the loading screen hides the drawing.
  return {{"screen", ScreenMembers(runtime, frame)},
          {"level", ui.screenCovered ? ordered_json(nullptr) : LevelMembers(level, camera, frame)},
          {"elements", std::move(elements)}};
}

}  // namespace scenes
