#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace web {

// What the canvas shows, as a copy of the draw list last painted on it and the size it was
// painted at. A frame whose list is the same (DrawList::SameAs) at the same size would put the
// same pixels on the canvas, so it is not painted: a still screen costs the frame's step and its
// draw list, not a pass over the canvas. What the game does not draw can spoil the picture too
// (a resize clears the canvas; a sprite finished loading); the next frame is then painted
// whatever its list.
class ShownFrame {
 public:
  // True when `list` at `output` must be painted; it then counts as shown.
  bool NeedsPaint(const engine::DrawList& list, engine::PixelSize output);
  // The canvas no longer shows the last painted frame.
  void Spoil() { spoilt_ = true; }

 private:
  engine::DrawList shown_;
  engine::PixelSize output_;
  bool spoilt_ = true;  // nothing painted yet
};

}  // namespace web
