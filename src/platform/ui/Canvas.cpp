#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/internal/EventSystem.h"

namespace engine {
namespace {

void Visit(const GameObject& object, const GameObject& root, bool forRaycast,
           std::vector<Graphic*>& out) {
  if (object.destroyed() || !object.activeInHierarchy()) return;
  // The root holds the very canvas being collected, so without this test the walk would end at
  // once with nothing.
  if (&object != &root) {
    const Canvas* nested = object.GetComponent<Canvas>();
    if (nested && nested->enabled()) return;  // drawn and hit as a canvas of its own
  }
  // Returning here drops the object's own graphics and its whole subtree, so a group further down
  // cannot turn raycasts back on.
  if (forRaycast)
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
      if (group->enabled() && !group->blocksRaycasts) return;
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->isActiveAndEnabled()) out.push_back(graphic);
  for (const GameObject* child : object.children()) Visit(*child, root, forRaycast, out);
}

}  // namespace

void Canvas::Awake() {
  EventSystem::Install(runtime());
}

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (screenMatch == ScreenMatch::Expand)
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
  // Interpolating the logarithms keeps a match of 0.5 fair between a screen twice as wide and
  // one half as tall.
  float logWidth = std::log2(w / referenceResolution.x);
  float logHeight = std::log2(h / referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Rect Canvas::PixelRect() const {
  if (useSafeArea) return Screen::safeArea();
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

std::vector<Graphic*> Canvas::Collect(bool forRaycast) const {
  std::vector<Graphic*> out;
  if (!isActiveAndEnabled()) return out;
  Visit(gameObject(), gameObject(), forRaycast, out);
  return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  return Collect(false);
}

std::vector<Graphic*> Canvas::RaycastGraphics() const {
  return Collect(true);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> canvases;
  for (GameObject* root : Runtime::Current().RootObjects())
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
      if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
  // The sort has to be stable: canvases were gathered in hierarchy order, and those with equal
  // sortingOrder must keep it.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

}  // namespace engine
