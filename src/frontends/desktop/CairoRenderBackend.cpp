#include "frontends/desktop/internal/CairoRenderBackend.h"

#include <string>

#include "platform/core/Log.h"

namespace desktop {

CairoRenderBackend::CairoRenderBackend(SDL_Window* window, const std::filesystem::path& font,
                                       std::filesystem::path sprites)
    : window_(window), painter_(font, std::move(sprites)) {}

engine::PixelSize CairoRenderBackend::size() const {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  return s ? engine::PixelSize{s->w, s->h} : engine::PixelSize{};
}

SDL_Surface* CairoRenderBackend::Target() {
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) {
    engine::Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
    return nullptr;
  }
  if (CairoPainter::CanPaint(window)) {
    // ReadPixels and Present would otherwise keep using the old private frame instead of what is
    // painted here.
    ownTarget_.reset();
    return window;
  }
  if (!ownTarget_ || ownTarget_->w != window->w || ownTarget_->h != window->h) {
    ownTarget_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888));
    if (!ownTarget_) engine::Log::Error(std::string("Cannot make a frame: ") + SDL_GetError());
  }
  return ownTarget_.get();
}

void CairoRenderBackend::Draw(const engine::DrawList& list) {
  if (SDL_Surface* target = Target()) painter_.Paint(list, target);
}

SDL_Surface* CairoRenderBackend::ReadPixels() const {
  SDL_Surface* source = ownTarget_ ? ownTarget_.get() : SDL_GetWindowSurface(window_);
  SDL_Surface* copy =
      source ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (!copy) {
    engine::Log::Failure(ScreenshotFailure,
                         std::string("Cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  // The painter leaves the unused top byte of xRGB pixels as cairo likes; the frame is opaque.
  for (int y = 0; y < copy->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; ++x) row[x] |= 0xff000000u;
  }
  return copy;
}

void CairoRenderBackend::Present() {
  if (ownTarget_) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (window) SDL_BlitSurface(ownTarget_.get(), nullptr, window, nullptr);
  }
  // Needed on both paths: pixels painted straight into the window's surface show only after this.
  SDL_UpdateWindowSurface(window_);
}

}  // namespace desktop
