#pragma once

namespace engine {

class DrawList;

struct PixelSize {
  int width = 0, height = 0;
};

// Puts a frame's draw list on a screen or into a picture. Implemented by the front ends; the
// runtime and the game never see what is behind it.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The drawable size in pixels: the runtime's screen size.
  virtual PixelSize size() const = 0;
  virtual void Draw(const DrawList& list) = 0;
};

}  // namespace engine
