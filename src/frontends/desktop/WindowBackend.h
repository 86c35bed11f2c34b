#pragma once

#include <SDL.h>

#include "platform/render/RenderBackend.h"

namespace desktop {

// A render backend that paints a window: the frame stays in the window until Present shows it.
class WindowBackend : public engine::RenderBackend {
 public:
  // The frame as it stands, top row first, ARGB8888; none (and an error line) when it cannot
  // be read. Owned by the caller: SDL_FreeSurface.
  virtual SDL_Surface* ReadPixels() const = 0;
  virtual void Present() = 0;
};

}  // namespace desktop
