/*
 * Looks up the rect, canvas and groups on each call, so nothing here goes stale when the object
 * gets a new parent.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
  Color c = color;
  // Only the copy changes: 0.8 under a group of 0.5 draws at 0.4.
  c.a = Clamp01(c.a) * CanvasGroup::AlphaAt(gameObject());
  return c;
}

}  // namespace engine
