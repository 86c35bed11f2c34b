#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace engine {

// What a front end's screen shows (the desktop's window, the page's canvas), as a copy of the draw
// list last painted on it and the size it was painted at. A frame whose list is the same
// (DrawList::SameAs) at the same size would put the same pixels on the screen, so it is neither
// painted nor presented: a still screen costs the frame's step and its draw list, not a pass over
// its pixels and a copy to the display. What the game does not draw can spoil the picture too
// (a window uncovered, resized or restored, a renderer's textures lost, a canvas resized); the
// front end reports those, and the next frame is painted whatever its list.
class ShownFrame {
 public:
  // True when `list` at `output` must be painted; it then counts as shown.
  bool NeedsPaint(const DrawList& list, PixelSize output);
  // The screen no longer shows the last painted frame.
  void Spoil() { spoilt_ = true; }

 private:
  DrawList shown_;
  PixelSize output_;
  bool spoilt_ = true;  // nothing painted yet
};

}  // namespace engine
