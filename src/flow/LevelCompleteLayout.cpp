#include "flow/LevelCompleteLayout.h"

#include <algorithm>
#include <limits>

#include "ads/AdsCaller.h"
#include "flow/LeveSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {
namespace {

// Points of a curve the box is taken over: finer than a line width on the largest drawing.
constexpr int BoundsSamples = 64;

}  // namespace

void LevelCompleteLayout::OnEnable() {
  EventManager::onPathCompleted.Subscribe(this, &LevelCompleteLayout::LayOut);
}

void LevelCompleteLayout::OnDisable() {
  EventManager::onPathCompleted.Unsubscribe(this, &LevelCompleteLayout::LayOut);
}

std::optional<engine::Rect> LevelCompleteLayout::DrawingBounds(const engine::GameObject& drawing) {
  float pad = 0;
  for (const auto* line : drawing.GetComponentsInChildren<engine::LineRenderer>(true))
    pad = std::max(pad, line->width / 2);
  float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
  for (const auto* spline : drawing.GetComponentsInChildren<engine::SplineComputer>(true))
    for (int i = 0; i <= BoundsSamples; ++i) {
      const engine::Vec3 at = spline->EvaluatePosition(static_cast<double>(i) / BoundsSamples);
      left = std::min(left, at.x - pad);
      right = std::max(right, at.x + pad);
      bottom = std::min(bottom, at.y - pad);
      top = std::max(top, at.y + pad);
    }
  if (left > right) return std::nullopt;
  return engine::Rect{left, bottom, right - left, top - bottom};
}

engine::Vec3 LevelCompleteLayout::FramingFor(engine::Rect bounds, engine::Rect area,
                                             engine::Vec2 screen, float orthographicSize) {
  // Pixels per world unit now, and at most that once framed: the drawing only ever shrinks.
  const float now = screen.y / (2 * orthographicSize);
  float k = now;
  if (bounds.width > 0) k = std::min(k, area.width / bounds.width);
  if (bounds.height > 0) k = std::min(k, area.height / bounds.height);
  if (k <= 0) k = now;
  const engine::Vec2 middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
  const engine::Vec2 target{area.x + area.width / 2, area.y + area.height / 2};
  return {middle.x - (target.x - screen.x / 2) / k, middle.y - (target.y - screen.y / 2) / k,
          screen.y / (2 * k)};
}

LevelCompleteLayout::Split LevelCompleteLayout::SplitArea(engine::Rect free, float footMin,
                                                          float drawingShare, float gap,
                                                          engine::Vec2 adDp, float density) {
  // The ad at its own size if the drawing keeps its share, else smaller to let it.
  const float roomForAd = std::max(0.f, free.height * (1 - drawingShare) - gap);
  float adHeight = std::min(adDp.y * density, roomForAd);
  float adWidth = adHeight * adDp.x / adDp.y;
  if (adWidth > free.width) {
    adWidth = free.width;
    adHeight = adWidth * adDp.y / adDp.x;
  }
  const float footHeight = std::min(free.height, std::max(adHeight, footMin));
  Split split;
  split.foot = {free.x, free.y, free.width, footHeight};
  split.ad = {free.x + (free.width - adWidth) / 2, free.y, adWidth, adHeight};
  const float above = free.height - footHeight - gap;
  split.drawing = {free.x, free.y + footHeight + gap, free.width, std::max(0.f, above)};
  return split;
}

void LevelCompleteLayout::LayOut(bool isLevelComplete) {
  if (!isLevelComplete) return;
  engine::Camera* camera = mainCamera.get();
  engine::RectTransform* area = freeArea.get();
  const LeveSpawner* from = spawner.get();
  const engine::GameObject* level = from ? from->currentSpawnedLevel.get() : nullptr;
  if (!camera || !area || !level) {
    engine::Log::Error("LevelCompleteLayout: no camera, free area or drawing to lay out");
    return;
  }
  const engine::Canvas* canvas = area->gameObject().GetComponentInParent<engine::Canvas>();
  const float units = canvas ? canvas->scaleFactor() : 1.f;  // pixels per reference unit
  const float density = engine::Screen::dpi() > 0 ? engine::Screen::dpi() / 160 : 1.f;
  const Split split = SplitArea(area->ScreenRect(), footMinHeight * units, drawingShare,
                                gapDp * density, {300, 250}, density);
  // The ad's place on the screen, from the top left in dp as the network takes it.
  const float screenHeight = static_cast<float>(engine::Screen::height());
  if (AdsCaller::Instance)
    AdsCaller::Instance->PlaceRectBanner(
        {split.ad.x / density, (screenHeight - split.ad.y - split.ad.height) / density},
        split.ad.width / density);
  Frame(*camera, *level, split.drawing);
}

void LevelCompleteLayout::Frame(engine::Camera& camera, const engine::GameObject& level,
                                engine::Rect area) {
  const std::optional<engine::Rect> bounds = DrawingBounds(level);
  if (!bounds) return;
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  const engine::Vec3 framed = FramingFor(*bounds, area, screen, camera.orthographicSize);
  engine::Transform& view = camera.transform();
  engine::Tweens::DOMove(view, {framed.x, framed.y, view.position().z}, frameTime)
      .SetEase(engine::Ease::OutCubic);
  engine::Ref<engine::Camera> held(&camera);
  engine::Tweens::To(
      camera, [held] { return held ? held->orthographicSize : 0.f; },
      [held](float size) {
        if (engine::Camera* c = held.get()) c->orthographicSize = size;
      },
      framed.z, frameTime)
      .SetEase(engine::Ease::OutCubic);
}

}  // namespace Tavro::Pathlet
