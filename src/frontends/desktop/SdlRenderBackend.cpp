#include "frontends/desktop/internal/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontends/desktop/internal/DrawConversions.h"
#include "platform/core/Log.h"

namespace desktop {

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, const std::filesystem::path& font,
                                   std::filesystem::path sprites)
    : renderer_(renderer), text_(font), spriteFolder_(std::move(sprites)) {}

engine::PixelSize SdlRenderBackend::size() const {
  engine::PixelSize out;
  SDL_GetRendererOutputSize(renderer_, &out.width, &out.height);
  return out;
}

void SdlRenderBackend::Draw(const engine::DrawList& list) {
  const auto [outW, outH] = size();
  if (outW <= 0 || outH <= 0) return;

  SDL_Color clear = ToSdl(list.clearColor());
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // The list is in the runtime's pixels; the output may have been resized since it was built.
  float kx = list.width() > 0 ? static_cast<float>(outW) / static_cast<float>(list.width()) : 1;
  // A list 600 high on a 900 high output gives 1.5; a list without a size falls back to 1 rather
  // than dividing by zero.
  float ky = list.height() > 0 ? static_cast<float>(outH) / static_cast<float>(list.height()) : 1;
  float flip = static_cast<float>(outH);
  texts_.BeginFrame();
  for (const engine::DrawList::Command& command : list.commands()) {
    if (command.kind == engine::DrawList::Command::Kind::Text)
      DrawText(list.texts()[command.index], kx, ky, flip);
    else
      DrawBatch(list.triangles()[command.index], kx, ky, flip);
  }
  texts_.EndFrame();
}

void SdlRenderBackend::DrawBatch(const engine::DrawList::Triangles& batch, float kx, float ky,
                                 float flip) {
  if (batch.indices.empty()) return;
  // Null, for a batch without a sprite or one whose picture failed, draws the plain colour.
  SDL_Texture* texture = batch.sprite.empty() ? nullptr : Sprite(batch.sprite);
  SDL_Color color = ToSdl(batch.color);

  // Points are scaled before the fringe is built, so FringeWidth stays in output pixels at any
  // scale.
  points_.resize(batch.vertices.size());
  for (std::size_t i = 0; i < batch.vertices.size(); ++i)
    points_[i] = {batch.vertices[i].x * kx, flip - batch.vertices[i].y * ky};
  vertices_.resize(points_.size());
  for (std::size_t i = 0; i < points_.size(); ++i) {
    engine::Vec2 uv = i < batch.uvs.size() ? batch.uvs[i] : engine::Vec2{};
    vertices_[i] = SDL_Vertex{{points_[i].x, points_[i].y}, color, {uv.x, uv.y}};
  }
  indices_.resize(batch.indices.size());
  for (std::size_t i = 0; i < batch.indices.size(); ++i) {
    std::uint32_t index = batch.indices[i];
    // An index past the vertices becomes 0: with 4 vertices, 7 turns into 0, and nothing is read
    // beyond the array.
    indices_[i] = index < points_.size() ? static_cast<int>(index) : 0;
  }

  // A sprite's edges come from its own transparency; a flat shape gets the fringe.
  if (!texture && !batch.outline.empty()) {
    fringe_.Clear();
    engine::EdgeFringe::Build(points_, batch.outline, FringeWidth, fringe_);
    // Fringe indices count from 0 in their own strip, so they are shifted past the shape's
    // vertices: after 4 of those, fringe index 3 becomes 7. Take this before the loop below grows
    // vertices_.
    auto base = static_cast<int>(vertices_.size());
    SDL_Color clearColor = color;
    clearColor.a = 0;
    // Even fringe vertices carry the full colour and odd ones the same colour at zero alpha, so
    // the edge fades out between them.
    for (std::size_t i = 0; i < fringe_.vertices.size(); ++i) {
      engine::Vec2 p = fringe_.vertices[i];
      vertices_.push_back(SDL_Vertex{{p.x, p.y}, i % 2 == 0 ? color : clearColor, {0, 0}});
    }
    for (std::uint32_t index : fringe_.indices) indices_.push_back(base + static_cast<int>(index));
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

SDL_Texture* SdlRenderBackend::Sprite(const std::string& name) {
  auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second.get();
  SDL_Surface* picture = spriteFolder_.Load(name);
  // A failed load is not stored here; SpriteFolder remembers the name and returns null again
  // without touching the disk.
  if (!picture) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
  SDL_FreeSurface(picture);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  sprites_.emplace(name, TexturePtr(texture));
  return texture;
}

void SdlRenderBackend::DrawText(const engine::DrawList::TextRun& run, float kx, float ky,
                                float flip) {
  // The height scale alone sets the font size: 20 at ky 1.5 gives 30 pixels, and the clamp keeps
  // extreme scales within 4 to 512.
  int pixels = std::clamp(static_cast<int>(std::lround(run.size * ky)), 4, 512);
  SDL_Color color = ToSdl(run.color);
  TextPicture* picture = texts_.Get(run.text, pixels, color, [&](TextPicture& out) {
    SDL_Surface* surface = text_.Render(run.text, pixels, color);
    if (!surface) return false;
    out.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    return out.texture != nullptr;
  });
  if (!picture) return;
  // The picture is opaque; the run's opacity is applied here, so a fade reuses it.
  SDL_SetTextureAlphaMod(picture->texture.get(), color.a);
  TextBox box = PlaceText(run, picture->width, picture->height, kx, ky, flip);
  SDL_FRect where{box.x, box.y, box.width, box.height};
  SDL_RenderCopyF(renderer_, picture->texture.get(), nullptr, &where);
}

SDL_Surface* SdlRenderBackend::ReadPixels() const {
  const auto [w, h] = size();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    engine::Log::Failure(ScreenshotFailure,
                         std::string("Cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                           surface->pitch) != 0) {
    engine::Log::Failure(ScreenshotFailure,
                         std::string("Cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

void SdlRenderBackend::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace desktop
