#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "frontends/desktop/internal/CairoPainter.h"
#include "frontends/desktop/internal/Owned.h"
#include "frontends/desktop/internal/WindowBackend.h"

namespace desktop {

// Software frames: a CairoPainter paints straight into the window's surface when its pixels
// are 32-bit xRGB, else into a frame of ours that Present copies to the window.
class CairoRenderBackend final : public WindowBackend {
 public:
  // The window is not owned and must have no SDL renderer.
  CairoRenderBackend(SDL_Window* window, const std::filesystem::path& font,
                     std::filesystem::path sprites);

  engine::PixelSize size() const override;
  void Draw(const engine::DrawList& list) override;
  SDL_Surface* ReadPixels() const override;
  void Present() override;

 private:
  SDL_Surface* Target();

  SDL_Window* window_;
  CairoPainter painter_;
  OwnedSurface ownTarget_;
};

}  // namespace desktop
