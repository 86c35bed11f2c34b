#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace desktop {

// Draws a draw list with an SDL renderer. The frame is painted into a target `supersample`
// times the drawable size and scaled down with linear filtering: every edge, curved or not,
// comes out smooth without the scene having to know about it.
class SdlRenderBackend final : public engine::RenderBackend {
 public:
  static constexpr int DefaultSupersample = 2;
  static constexpr const char* DefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // The renderer is not owned. A missing font logs one error line; text is then left out.
  explicit SdlRenderBackend(SDL_Renderer* renderer, int supersample = DefaultSupersample,
                            const std::filesystem::path& font = DefaultFont);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  int width() const override;
  int height() const override;
  // Leaves the frame in the renderer's output, not yet presented.
  void Draw(const engine::DrawList& list) override;
  // The output as it stands, top row first; none (and an error line) when it cannot be read.
  SDL_Surface* ReadPixels() const;  // owned by the caller: SDL_FreeSurface

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  bool EnsureTarget(int width, int height);
  void DrawText(const engine::DrawList::TextRun& run, int height);
  TTF_Font* FontOfSize(int pixels);

  SDL_Renderer* renderer_;
  int supersample_;
  std::filesystem::path fontPath_;
  bool fontMissing_ = false;
  bool ttfStarted_ = false;
  std::unique_ptr<SDL_Texture, TextureDeleter> target_;
  int targetWidth_ = 0, targetHeight_ = 0;
  std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
  std::vector<SDL_Vertex> vertices_;  // reused between batches
  std::vector<int> indices_;
};

}  // namespace desktop
