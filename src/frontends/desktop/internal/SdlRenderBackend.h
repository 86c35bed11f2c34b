#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontends/desktop/internal/Owned.h"
#include "frontends/desktop/internal/SpriteFolder.h"
#include "frontends/desktop/internal/TextPictures.h"
#include "frontends/desktop/internal/WindowBackend.h"
#include "platform/render/DrawList.h"
#include "platform/render/EdgeFringe.h"

namespace desktop {

// Draws with an SDL renderer on the GPU. Edges are smoothed by a one-pixel fringe along each
// batch's outline (engine::EdgeFringe), which needs a rasteriser with sub-pixel vertices: SDL's
// software renderer snaps them to whole pixels, so software frames go to CairoRenderBackend.
class SdlRenderBackend final : public WindowBackend {
 public:
  static constexpr float FringeWidth = 1.0f;  // output pixels

  // The renderer is not owned.
  SdlRenderBackend(SDL_Renderer* renderer, const std::filesystem::path& font,
                   std::filesystem::path sprites);
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  engine::PixelSize size() const override;
  void Draw(const engine::DrawList& list) override;
  SDL_Surface* ReadPixels() const override;
  void Present() override;

 private:
  using TexturePtr = Owned<SDL_Texture, SDL_DestroyTexture>;
  struct TextPicture {
    TexturePtr texture;
    int width = 0, height = 0;
  };
  void DrawBatch(const engine::DrawList::Triangles& batch, float kx, float ky, float flip);
  void DrawText(const engine::DrawList::TextRun& run, float kx, float ky, float flip);
  SDL_Texture* Sprite(const std::string& name);

  SDL_Renderer* renderer_;
  TextRasterizer text_;
  TextPictureCache<TextPicture> texts_;
  SpriteFolder spriteFolder_;
  std::map<std::string, TexturePtr> sprites_;
  // Reused between batches for their capacity.
  std::vector<engine::Vec2> points_;
  engine::EdgeFringe::Strip fringe_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace desktop
