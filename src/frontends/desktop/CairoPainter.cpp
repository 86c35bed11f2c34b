#include "frontends/desktop/internal/CairoPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontends/desktop/internal/DrawConversions.h"
#include "platform/render/DrawListKeys.h"

namespace desktop {
namespace {

// cairo wants premultiplied alpha; SDL_ttf and SDL_image give straight alpha. The tint
// multiplies the colour, as the image's colour does on the GPU.
cairo_surface_t* Premultiplied(const SDL_Surface* picture, SDL_Color tint) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->w, picture->h);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(out);
    return nullptr;
  }
  // Pixels may be touched directly only between a flush and a mark_dirty; cairo could otherwise
  // work from stale data.
  cairo_surface_flush(out);
  unsigned char* dst = cairo_image_surface_get_data(out);
  int dstStride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < picture->h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                       y * picture->pitch);
    auto* to = reinterpret_cast<Uint32*>(dst + y * dstStride);
    for (int x = 0; x < picture->w; ++x) {
      // Pixels are read as 32-bit values with alpha in the top byte, so the picture must be
      // ARGB8888.
      Uint32 p = from[x];
      Uint32 a = p >> 24;
      auto channel = [&](int shift, Uint8 t) {
        // Tint first, then alpha, with 127 added to round to nearest: 200 with tint 128 gives 100,
        // and with alpha 128 that gives 50. The tint's own alpha is not used here; FillBatch
        // applies it when painting.
        return (((p >> shift) & 0xff) * t / 255 * a + 127) / 255;
      };
      to[x] =
          (a << 24) | (channel(16, tint.r) << 16) | (channel(8, tint.g) << 8) | channel(0, tint.b);
    }
  }
  cairo_surface_mark_dirty(out);
  return out;
}

void SetColor(cairo_t* cr, SDL_Color c) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// The map from the output to picture pixels given by one triangle's corners and their uvs;
// false when the triangle is flat on screen or in the picture.
bool PictureMatrix(const engine::Vec2 s[3], const engine::Vec2 uv[3], int w, int h,
                   cairo_matrix_t& out) {
  // Both matrices start from the unit triangle (0,0), (1,0), (0,1): one leads to the corners on
  // screen, the other to the same corners in picture pixels. Inverting the first and following it
  // with the second goes from screen to picture, the direction a cairo pattern matrix needs.
  cairo_matrix_t screen, picture;
  cairo_matrix_init(&screen, s[1].x - s[0].x, s[1].y - s[0].y, s[2].x - s[0].x, s[2].y - s[0].y,
                    s[0].x, s[0].y);
  cairo_matrix_init(&picture, (uv[1].x - uv[0].x) * w, (uv[1].y - uv[0].y) * h,
                    (uv[2].x - uv[0].x) * w, (uv[2].y - uv[0].y) * h, uv[0].x * w, uv[0].y * h);
  if (cairo_matrix_invert(&screen) != CAIRO_STATUS_SUCCESS) return false;
  double det = picture.xx * picture.yy - picture.xy * picture.yx;
  if (std::fabs(det) < 1e-9) return false;
  cairo_matrix_multiply(&out, &screen, &picture);
  return true;
}

}  // namespace

CairoPainter::CairoPainter(const std::filesystem::path& font, std::filesystem::path sprites)
    : text_(font), spriteFolder_(std::move(sprites)) {}

bool CairoPainter::CanPaint(const SDL_Surface* target) {
  if (!target || SDL_MUSTLOCK(target) || target->w <= 0 || target->h <= 0) return false;
  // Both formats keep red, green and blue in the low 24 bits of a 32-bit pixel, as
  // CAIRO_FORMAT_RGB24 does; the top byte is ignored.
  Uint32 f = target->format->format;
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}

void CairoPainter::Paint(const engine::DrawList& list, SDL_Surface* target) {
  if (!CanPaint(target)) return;
  CairoSurfacePtr surface(
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                          CAIRO_FORMAT_RGB24, target->w, target->h, target->pitch));
  cairo_t* cr = cairo_create(surface.get());

  std::uint64_t frameKey = 0;
  engine::DrawListKeys::Compute(list, keys_, frameKey);
  // Mixing in the size makes a resized target count as a different frame, so neither the layer nor
  // the last keys are reused.
  frameKey ^= (static_cast<std::uint64_t>(target->w) << 32) ^ static_cast<std::uint64_t>(target->h);
  std::size_t start = 0;
  if (layer_.Holds(frameKey, keys_, target)) {
    layer_.CopyTo(target);
    cairo_surface_mark_dirty(surface.get());
    start = layer_.keys.size();
    ++framesFromLayer_;
  } else {
    SDL_Color clear = ToSdl(list.clearColor());
    clear.a = 255;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, clear);
    cairo_paint(cr);
  }
  // What has stayed the same since the last frame is likely to stay the same in the next. A
  // whole frame that stayed the same is kept only when there is no layer at all: a paused
  // finger must not replace the background lines with a picture that its next move spoils.
  std::size_t keep =
      frameKey == lastFrameKey_ ? engine::DrawListKeys::CommonPrefix(keys_, lastKeys_) : 0;
  // With 0 no layer is taken. Say the layer holds 30 commands and 40 of 50 are shared: 30 are
  // restored, 10 drawn, and a new layer of 40 is kept. With all 50 shared the old layer stays.
  if (keep <= start || (keep == keys_.size() && start > 0)) keep = 0;

  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
  float kx =
      list.width() > 0 ? static_cast<float>(target->w) / static_cast<float>(list.width()) : 1;
  float ky =
      list.height() > 0 ? static_cast<float>(target->h) / static_cast<float>(list.height()) : 1;
  auto flip = static_cast<float>(target->h);
  texts_.BeginFrame();
  const auto& commands = list.commands();
  for (std::size_t i = start; i < commands.size(); ++i) {
    if (commands[i].kind == engine::DrawList::Command::Kind::Text)
      DrawText(cr, list.texts()[commands[i].index], kx, ky, flip);
    else
      FillBatch(cr, list.triangles()[commands[i].index], kx, ky, flip);
    if (i + 1 == keep) {
      // Take reads the raw pixels, so cairo must finish pending drawing first, and the copy must
      // be made before the next command draws over them.
      cairo_surface_flush(surface.get());
      layer_.Take(frameKey, keys_, keep, target);
    }
  }
  texts_.EndFrame();
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  lastKeys_.swap(keys_);
  lastFrameKey_ = frameKey;
}

bool CairoPainter::Layer::Holds(std::uint64_t frame, const std::vector<std::uint64_t>& now,
                                const SDL_Surface* target) const {
  // The layer's keys must match in order from the first command, since its pixels already contain
  // them all; further commands after them are simply drawn on top.
  return !keys.empty() && frame == frameKey && width == target->w && height == target->h &&
         keys.size() <= now.size() && engine::DrawListKeys::CommonPrefix(keys, now) == keys.size();
}

void CairoPainter::Layer::Take(std::uint64_t frame, const std::vector<std::uint64_t>& now,
                               std::size_t count, const SDL_Surface* target) {
  frameKey = frame;
  keys.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(count));
  width = target->w;
  height = target->h;
  auto rowBytes = static_cast<std::size_t>(width) * 4;
  pixels.resize(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(y),
                static_cast<const Uint8*>(target->pixels) + y * target->pitch, rowBytes);
}

// Call only after Holds has confirmed the size, as the rows are copied with the layer's width and
// height.
void CairoPainter::Layer::CopyTo(SDL_Surface* target) const {
  auto rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<Uint8*>(target->pixels) + y * target->pitch,
                pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
}

void CairoPainter::FillBatch(cairo_t* cr, const engine::DrawList::Triangles& batch, float kx,
                             float ky, float flip) {
  if (batch.indices.size() < 3) return;
  SDL_Color color = ToSdl(batch.color);
  if (color.a == 0) return;
  // Null also when the sprite can't be loaded; the shape is then filled with the plain colour.
  cairo_surface_t* picture = batch.sprite.empty() ? nullptr : Sprite(batch.sprite, color);
  cairo_new_path(cr);

  points_.resize(batch.vertices.size());
  for (std::size_t i = 0; i < batch.vertices.size(); ++i)
    points_[i] = {batch.vertices[i].x * kx, flip - batch.vertices[i].y * ky};
  auto valid = [&](std::uint32_t i) { return i < points_.size(); };

  if (!batch.outline.empty()) {
    bool open = false;
    for (std::uint32_t index : batch.outline) {
      if (index == engine::DrawList::OutlineBreak) {
        if (open) cairo_close_path(cr);
        open = false;
      } else if (valid(index)) {
        engine::Vec2 p = points_[index];
        if (open) {
          cairo_line_to(cr, p.x, p.y);
        } else {
          cairo_move_to(cr, p.x, p.y);
          open = true;
        }
      }
    }
    if (open) cairo_close_path(cr);
  } else {
    // Every triangle the same way round, so that with the winding rule they add up.
    for (std::size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
      std::uint32_t a = batch.indices[t], b = batch.indices[t + 1], c = batch.indices[t + 2];
      if (!valid(a) || !valid(b) || !valid(c)) continue;
      engine::Vec2 pa = points_[a], pb = points_[b], pc = points_[c];
      float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
      // For (0,0), (0,10), (10,0) the cross product is -100, so the last two swap and it becomes
      // 100. Opposite windings would cancel to holes where triangles overlap.
      if (cross < 0) std::swap(pb, pc);
      cairo_move_to(cr, pa.x, pa.y);
      cairo_line_to(cr, pb.x, pb.y);
      cairo_line_to(cr, pc.x, pc.y);
      cairo_close_path(cr);
    }
  }

  cairo_matrix_t matrix;
  bool mapped = false;
  // With at least as many uvs as vertices, an index valid for the points is valid for the uvs too.
  if (picture && batch.uvs.size() >= batch.vertices.size()) {
    int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // The first triangle that isn't flat gives the map for the whole batch.
    for (std::size_t t = 0; t + 2 < batch.indices.size() && !mapped; t += 3) {
      std::uint32_t i[3] = {batch.indices[t], batch.indices[t + 1], batch.indices[t + 2]};
      if (!valid(i[0]) || !valid(i[1]) || !valid(i[2])) continue;
      engine::Vec2 s[3] = {points_[i[0]], points_[i[1]], points_[i[2]]};
      engine::Vec2 uv[3] = {batch.uvs[i[0]], batch.uvs[i[1]], batch.uvs[i[2]]};
      mapped = PictureMatrix(s, uv, w, h, matrix);
    }
  }
  if (mapped) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // PAD repeats the edge pixels, so the filter does not fade the rim into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    // The path becomes the clip because cairo_fill takes no alpha; the save and restore keep that
    // clip from cutting later commands.
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, color.a / 255.0);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    return;
  }
  SetColor(cr, color);
  cairo_fill(cr);
}

cairo_surface_t* CairoPainter::Sprite(const std::string& name, SDL_Color tint) {
  // Alpha stays out of the key, so a fading sprite uses one surface at any opacity.
  Uint32 rgb = (Uint32{tint.r} << 16) | (Uint32{tint.g} << 8) | Uint32{tint.b};
  auto key = std::make_pair(name, rgb);
  auto tinted = tintedSprites_.find(key);
  if (tinted != tintedSprites_.end()) return tinted->second.get();
  auto found = spritePictures_.find(name);
  if (found == spritePictures_.end()) {
    SDL_Surface* loaded = spriteFolder_.Load(name);
    if (!loaded) return nullptr;
    found = spritePictures_.emplace(name, loaded).first;
  }
  cairo_surface_t* made = Premultiplied(found->second.get(), tint);
  if (!made) return nullptr;
  tintedSprites_.emplace(key, CairoSurfacePtr(made));
  return made;
}

void CairoPainter::DrawText(cairo_t* cr, const engine::DrawList::TextRun& run, float kx, float ky,
                            float flip) {
  // A run of size 36 at half scale asks for 18 pixels; the limits keep very small or huge sizes
  // within 4 to 512.
  int pixels = std::clamp(static_cast<int>(std::lround(run.size * ky)), 4, 512);
  SDL_Color color = ToSdl(run.color);
  if (color.a == 0) return;
  CairoSurfacePtr* picture = texts_.Get(run.text, pixels, color, [&](CairoSurfacePtr& out) {
    SDL_Surface* surface = text_.Render(run.text, pixels, color);
    if (!surface) return false;
    // White leaves the colours as they are: Render was already given the text's colour.
    out.reset(Premultiplied(surface, SDL_Color{255, 255, 255, 255}));
    SDL_FreeSurface(surface);
    return out != nullptr;
  });
  if (!picture) return;
  cairo_surface_t* s = picture->get();
  TextBox box = PlaceText(run, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                          kx, ky, flip);
  // Whole pixels keep the glyphs as sharp as SDL_ttf rendered them.
  cairo_set_source_surface(cr, s, std::round(box.x), std::round(box.y));
  cairo_paint_with_alpha(cr, color.a / 255.0);
}

}  // namespace desktop
