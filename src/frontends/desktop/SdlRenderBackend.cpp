#include "frontends/desktop/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace desktop {
namespace {

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

SDL_Color ToSdl(engine::Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, int supersample,
                                   const std::filesystem::path& font)
    : renderer_(renderer), supersample_(std::max(supersample, 1)), fontPath_(font) {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      engine::Log::Error(std::string("Text is off: SDL_ttf did not start: ") + TTF_GetError());
      fontMissing_ = true;
      return;
    }
    ttfStarted_ = true;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fontPath_, ec)) {
    engine::Log::Error("Text is off: no font at " + fontPath_.string() +
                       " (Debian package fonts-dejavu-core)");
    fontMissing_ = true;
  }
}

SdlRenderBackend::~SdlRenderBackend() {
  fonts_.clear();
  target_.reset();
  if (ttfStarted_) TTF_Quit();
}

int SdlRenderBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

bool SdlRenderBackend::EnsureTarget(int width, int height) {
  if (target_ && targetWidth_ == width && targetHeight_ == height) return true;
  target_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width * supersample_, height * supersample_));
  if (!target_) {
    engine::Log::Error(std::string("Cannot make the drawing target: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(target_.get(), SDL_ScaleModeLinear);
  targetWidth_ = width;
  targetHeight_ = height;
  return true;
}

void SdlRenderBackend::Draw(const engine::DrawList& list) {
  int outW = width(), outH = height();
  if (outW <= 0 || outH <= 0) return;
  bool super = supersample_ > 1 && EnsureTarget(outW, outH);
  int s = super ? supersample_ : 1;
  if (super) SDL_SetRenderTarget(renderer_, target_.get());

  SDL_Color clear = ToSdl(list.clearColor());
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // The list is in the runtime's pixels; the output may have been resized since it was built.
  float kx = list.width() > 0 ? static_cast<float>(outW * s) / static_cast<float>(list.width())
                              : static_cast<float>(s);
  float ky = list.height() > 0 ? static_cast<float>(outH * s) / static_cast<float>(list.height())
                               : static_cast<float>(s);
  float flip = static_cast<float>(outH * s);
  for (const engine::DrawList::Command& command : list.commands()) {
    if (command.kind == engine::DrawList::Command::Kind::Text) {
      DrawText(list.texts()[command.index], outH * s);
      continue;
    }
    const engine::DrawList::Triangles& batch = list.triangles()[command.index];
    if (batch.indices.empty()) continue;
    SDL_Color color = ToSdl(batch.color);
    vertices_.resize(batch.vertices.size());
    for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
      engine::Vec2 p = batch.vertices[i];
      engine::Vec2 uv = i < batch.uvs.size() ? batch.uvs[i] : engine::Vec2{};
      vertices_[i] = SDL_Vertex{{p.x * kx, flip - p.y * ky}, color, {uv.x, uv.y}};
    }
    indices_.assign(batch.indices.begin(), batch.indices.end());
    // Sprites are not loaded yet: an image shows as its colour.
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }

  if (super) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_.get(), nullptr, nullptr);
  }
}

TTF_Font* SdlRenderBackend::FontOfSize(int pixels) {
  if (fontMissing_) return nullptr;
  auto found = fonts_.find(pixels);
  if (found != fonts_.end()) return found->second.get();
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixels);
  if (!font) {
    engine::Log::Error("Text is off: cannot open " + fontPath_.string() + ": " + TTF_GetError());
    fontMissing_ = true;
    return nullptr;
  }
  fonts_.emplace(pixels, font);
  return font;
}

void SdlRenderBackend::DrawText(const engine::DrawList::TextRun& run, int height) {
  int s = target_ && supersample_ > 1 ? supersample_ : 1;
  int pixels = std::clamp(static_cast<int>(std::lround(run.size * static_cast<float>(s))), 4, 512);
  TTF_Font* font = FontOfSize(pixels);
  if (!font) return;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(run.color));
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return;
  SDL_SetTextureAlphaMod(texture, ToSdl(run.color).a);
  // Align in the box: columns by alignment % 3, rows by alignment / 3 (upper first).
  float bx = run.box.x * static_cast<float>(s), bw = run.box.width * static_cast<float>(s);
  float top = static_cast<float>(height) - (run.box.y + run.box.height) * static_cast<float>(s);
  float bh = run.box.height * static_cast<float>(s);
  int column = run.alignment % 3, row = run.alignment / 3;
  float x = bx + (bw - static_cast<float>(w)) * static_cast<float>(column) / 2;
  float y = top + (bh - static_cast<float>(h)) * static_cast<float>(row) / 2;
  SDL_FRect where{x, y, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, texture, nullptr, &where);
  SDL_DestroyTexture(texture);
}

SDL_Surface* SdlRenderBackend::ReadPixels() const {
  int w = width(), h = height();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                           surface->pitch) != 0) {
    engine::Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace desktop
