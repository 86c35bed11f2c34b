#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/render/RenderBackend.h"

namespace desktop {

// The failure kind (engine::Log::Failure) of a screenshot that could not be read or written: the
// run exits 1 for it, so its line is written with the log switched off too.
inline constexpr std::string_view ScreenshotFailure = "screenshot";

// A render backend that paints a window: the frame stays in the window until Present shows it.
class WindowBackend : public engine::RenderBackend {
 public:
  // The frame as it stands, top row first, ARGB8888; none (and a ScreenshotFailure line) when
  // it cannot be read. Owned by the caller: SDL_FreeSurface.
  virtual SDL_Surface* ReadPixels() const = 0;
  virtual void Present() = 0;
};

}  // namespace desktop
