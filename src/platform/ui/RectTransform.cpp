#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine {
namespace {

// Scales r about p by s. A negative scale mirrors the rect; a negative size stays negative (such
// a rect contains nothing), as it is in the editor.
Rect ScaleAbout(Rect r, Vec2 p, Vec2 s) {
  float x = p.x + ((s.x < 0 ? r.x + r.width : r.x) - p.x) * s.x;
  float y = p.y + ((s.y < 0 ? r.y + r.height : r.y) - p.y) * s.y;
  return {x, y, r.width * std::abs(s.x), r.height * std::abs(s.y)};
}

}  // namespace

RectTransform::Placement RectTransform::Place() const {
  const GameObject& self = gameObject();
  if (const Canvas* canvas = self.GetComponent<Canvas>()) {
    float k = canvas->scaleFactor();
    return {canvas->PixelRect(), {k, k}};
  }
  Placement parent{
      {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {1, 1}};
  // Plain objects in between (grouping objects without a rect) are passed through.
  for (const GameObject* up = self.parent(); up; up = up->parent()) {
    if (const auto* parentRect = up->GetComponent<RectTransform>()) {
      parent = parentRect->Place();
      break;
    }
    if (const Canvas* canvas = up->GetComponent<Canvas>()) {
      float k = canvas->scaleFactor();
      parent = {canvas->PixelRect(), {k, k}};
      break;
    }
  }

  const Rect& p = parent.rect;
  Vec2 boxMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vec2 boxMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  Vec2 size{boxMax.x - boxMin.x + sizeDelta.x * parent.unit.x,
            boxMax.y - boxMin.y + sizeDelta.y * parent.unit.y};
  Vec3 moved = transform().localPosition();
  Vec2 pivotAt{
      boxMin.x + (boxMax.x - boxMin.x) * pivot.x + (anchoredPosition.x + moved.x) * parent.unit.x,
      boxMin.y + (boxMax.y - boxMin.y) * pivot.y + (anchoredPosition.y + moved.y) * parent.unit.y};
  Rect own{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};

  Vec3 s = transform().localScale();
  return {ScaleAbout(own, pivotAt, {s.x, s.y}), {parent.unit.x * s.x, parent.unit.y * s.y}};
}

Rect RectTransform::ScreenRect() const {
  return Place().rect;
}

bool RectTransform::Contains(Vec2 screenPoint) const {
  return ScreenRect().Contains(screenPoint);
}

}  // namespace engine
