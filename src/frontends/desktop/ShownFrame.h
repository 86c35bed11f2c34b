#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace engine {
class DrawList;
}

namespace desktop {

// What the window shows, as the fingerprints (engine::DrawListKeys) of the draw list last
// painted into it and the size it was painted at. A frame whose list has the same keys at the
// same size would put the same pixels on the screen, so it is neither painted nor presented:
// a still screen costs the frame's step and its draw list, not a pass over its pixels and a copy
// to the display. What the game does not draw can spoil the picture too (the window uncovered,
// resized or restored, the renderer's textures lost); the window reports those, and the next
// frame is painted whatever its list.
class ShownFrame {
 public:
  // True when `list` at `output` must be painted; it then counts as shown.
  bool NeedsPaint(const engine::DrawList& list, engine::PixelSize output);
  // The screen no longer shows the last painted frame.
  void Spoil() { spoilt_ = true; }

 private:
  std::vector<std::uint64_t> shown_, next_;  // next_: the candidate's, reused for its capacity
  std::uint64_t shownFrame_ = 0;
  bool spoilt_ = true;  // nothing painted yet
};

}  // namespace desktop
