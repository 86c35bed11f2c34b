#pragma once

namespace engine {

class DrawList;

// Puts a frame's draw list on a screen or into a picture. Implemented by the front ends; the
// runtime and the game never see what is behind it.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The drawable size in pixels: the runtime's screen size.
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void Draw(const DrawList& list) = 0;
};

}  // namespace engine
