#pragma once

#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontends/desktop/internal/Owned.h"
#include "frontends/desktop/internal/SpriteFolder.h"
#include "frontends/desktop/internal/TextPictures.h"
#include "platform/render/DrawList.h"

namespace desktop {

// Paints draw lists in software with cairo into 32-bit xRGB pixels. Each batch is filled as
// one path (its outline loops, or its triangles all wound the same way) with exact edge
// coverage, so shapes are smooth at any size with no supersampling, and a frame costs one pass
// over its pixels.
class CairoPainter {
 public:
  // Sprites are PNG files `<name>.png` in `sprites` (see SpriteFolder).
  CairoPainter(const std::filesystem::path& font, std::filesystem::path sprites);
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;

  // The list scaled to the whole target, which must be SDL_PIXELFORMAT_RGB888 or ARGB8888 and
  // not need locking (the top byte of each pixel is left undefined).
  void Paint(const engine::DrawList& list, SDL_Surface* target);
  static bool CanPaint(const SDL_Surface* target);
  // How many frames began from a kept layer instead of a clear target.
  int framesFromLayer() const { return framesFromLayer_; }

 private:
  using CairoSurfacePtr = Owned<cairo_surface_t, cairo_surface_destroy>;

  void FillBatch(cairo_t* cr, const engine::DrawList::Triangles& batch, float kx, float ky,
                 float flip);
  void DrawText(cairo_t* cr, const engine::DrawList::TextRun& run, float kx, float ky, float flip);
  // The sprite premultiplied and tinted by the batch colour's rgb; none to draw flat.
  cairo_surface_t* Sprite(const std::string& name, SDL_Color tint);

  TextRasterizer text_;
  TextPictureCache<CairoSurfacePtr> texts_;
  SpriteFolder spriteFolder_;
  std::map<std::string, OwnedSurface> spritePictures_;
  std::map<std::pair<std::string, Uint32>, CairoSurfacePtr> tintedSprites_;
  std::vector<engine::Vec2> points_;  // reused between batches

  // The frame's pixels after its first keys.size() commands, taken when those had not changed
  // since the frame before: typically the drawing's background lines, which stay put while
  // the tubes over them fill. A frame that starts with the same commands begins from it.
  struct Layer {
    std::uint64_t frameKey = 0;
    std::vector<std::uint64_t> keys;
    int width = 0, height = 0;
    std::vector<Uint8> pixels;  // rows of width * 4 bytes
    bool Holds(std::uint64_t frame, const std::vector<std::uint64_t>& now,
               const SDL_Surface* target) const;
    void Take(std::uint64_t frame, const std::vector<std::uint64_t>& now, std::size_t count,
              const SDL_Surface* target);
    void CopyTo(SDL_Surface* target) const;
  };
  Layer layer_;
  std::vector<std::uint64_t> keys_, lastKeys_;
  std::uint64_t lastFrameKey_ = 0;
  int framesFromLayer_ = 0;
};

}  // namespace desktop
