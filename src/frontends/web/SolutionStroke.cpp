#include "frontends/web/internal/SolutionStroke.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/spline/SplineComputer.h"
#include "puzzle/HintManager.h"
#include "puzzle/NodeData.h"
#include "scenes/LevelView.h"

namespace web {

std::vector<engine::Vec2> SolutionStroke(const scenes::LevelView& level,
                                         const engine::Camera* camera, float spacing) {
  const Tavro::Pathlet::HintManager* hint = level.hintManager();
  if (!camera || !hint || hint->nodesArray.empty() || !(spacing > 0)) return {};
  auto screen = [&](engine::Vec3 world) { return camera->WorldToScreenPoint(world).xy(); };
  // The camera is orthographic: one world unit is the same length on screen everywhere.
  const engine::Vec2 unit = screen({1, 0, 0}) - screen({0, 0, 0});
  const double pixelsPerUnit = std::hypot(unit.x, unit.y);

  std::vector<engine::Vec2> points;
  for (const engine::Ref<Tavro::Pathlet::NodeData>& ref : hint->nodesArray) {
    const Tavro::Pathlet::NodeData* node = ref.get();
    if (!node || !node->splineComputer) return {};
    const engine::SplineComputer& spline = *node->splineComputer;
    const double from = node->clipType == Tavro::Pathlet::ClipType::ClipFrom ? 0 : 1;
    if (points.empty()) points.push_back(screen(spline.EvaluatePosition(from)));
    const double pixels = spline.CalculateLength() * pixelsPerUnit;
    const auto steps = static_cast<int>(std::clamp(std::ceil(pixels / spacing), 1.0, 100000.0));
    for (int i = 1; i <= steps; ++i) {
      const double f = from + (1 - 2 * from) * static_cast<double>(i) / steps;
      points.push_back(screen(spline.EvaluatePosition(f)));
    }
  }
  return points;
}

scenes::LevelView LevelOnScreen(engine::Runtime& runtime, engine::GameObject* viewerLevel) {
  if (viewerLevel) return scenes::LevelView{viewerLevel, std::nullopt};
  return scenes::SpawnedLevel(runtime);
}

}  // namespace web
