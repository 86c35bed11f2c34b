#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Where a UI object sits in its parent's rectangle. The anchors pick a box in the parent rect
// (fractions 0..1); the object's rect is that box enlarged by sizeDelta and placed so that its
// pivot sits anchoredPosition away from the box's pivot point. Offsets and sizes are in the
// canvas's reference units (pixels times Canvas::scaleFactor()).
//
// The object's transform joins in as in the editor: its local position (x, y) adds to
// anchoredPosition, and its local scale scales the rect and everything under it about the
// pivot, so position and scale tweens move widgets. Rotation is not part of the layout.
class RectTransform : public Component {
 public:
  // Pixels, origin bottom left. An object that carries a Canvas has the canvas's rect; an object
  // outside any canvas is laid out against the whole screen at scale 1. Objects in between that
  // have no RectTransform are passed through.
  Rect ScreenRect() const;
  bool Contains(Vec2 screenPoint) const;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Layout shorthands for authoring.
  void StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
  }

 private:
  struct Placement {
    Rect rect;
    Vec2 unit;  // pixels per reference unit along x and y at this level
  };
  Placement Place() const;
};

}  // namespace engine
