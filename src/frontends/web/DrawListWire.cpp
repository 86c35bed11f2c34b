#include "frontends/web/internal/DrawListWire.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace web {
namespace {

using engine::DrawList;
using engine::Vec2;

std::uint32_t Channel(float v) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

class Writer {
 public:
  Writer(const DrawList& list, int width, int height, std::vector<std::uint32_t>& out)
      : out_(out),
        kx_(list.width() > 0 ? static_cast<float>(width) / static_cast<float>(list.width()) : 1),
        ky_(list.height() > 0 ? static_cast<float>(height) / static_cast<float>(list.height()) : 1),
        flip_(static_cast<float>(height)) {}

  void Word(std::uint32_t w) { out_.push_back(w); }
  void Float(float f) { out_.push_back(DrawListWire::FloatWord(f)); }
  void Bytes(std::string_view bytes) {
    Word(static_cast<std::uint32_t>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      std::uint32_t w = 0;
      for (std::size_t b = 0; b < 4 && i + b < bytes.size(); ++b)
        w |= std::uint32_t{static_cast<unsigned char>(bytes[i + b])} << (8 * b);
      Word(w);
    }
  }

  void Batch(const DrawList::Triangles& batch);
  void Text(const DrawList::TextRun& run);

 private:
  Vec2 Canvas(Vec2 p) const { return {p.x * kx_, flip_ - p.y * ky_}; }
  void Loops(const DrawList::Triangles& batch);
  void Loop(std::initializer_list<Vec2> points);
  std::optional<std::array<float, 6>> SpriteMap(const DrawList::Triangles& batch) const;

  std::vector<std::uint32_t>& out_;
  float kx_, ky_, flip_;
  std::vector<Vec2> points_;
};

void Writer::Loop(std::initializer_list<Vec2> points) {
  Word(static_cast<std::uint32_t>(points.size()));
  for (Vec2 p : points) {
    Float(p.x);
    Float(p.y);
  }
}

// The loop count goes first, so it is filled in once the loops are written.
void Writer::Loops(const DrawList::Triangles& batch) {
  const std::size_t countAt = out_.size();
  Word(0);
  std::uint32_t loops = 0;
  auto valid = [&](std::uint32_t i) { return i < points_.size(); };
  if (!batch.outline.empty()) {
    std::size_t pointsAt = 0;
    std::uint32_t inLoop = 0;
    auto close = [&] {
      if (inLoop > 0) {
        out_[pointsAt] = inLoop;
        ++loops;
      }
      inLoop = 0;
    };
    for (std::uint32_t index : batch.outline) {
      if (index == DrawList::OutlineBreak) {
        close();
        continue;
      }
      if (!valid(index)) continue;
      if (inLoop == 0) {
        pointsAt = out_.size();
        Word(0);
      }
      Float(points_[index].x);
      Float(points_[index].y);
      ++inLoop;
    }
    close();
  } else {
    for (std::size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
      const std::uint32_t a = batch.indices[t], b = batch.indices[t + 1], c = batch.indices[t + 2];
      if (!valid(a) || !valid(b) || !valid(c)) continue;
      Vec2 pa = points_[a], pb = points_[b], pc = points_[c];
      const float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
      if (cross < 0) std::swap(pb, pc);
      Loop({pa, pb, pc});
      ++loops;
    }
  }
  out_[countAt] = loops;
}

// The affine map from uv to the canvas that the batch's first well-shaped triangle gives.
std::optional<std::array<float, 6>> Writer::SpriteMap(const DrawList::Triangles& batch) const {
  if (batch.uvs.size() < batch.vertices.size()) return std::nullopt;
  for (std::size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
    const std::uint32_t i0 = batch.indices[t], i1 = batch.indices[t + 1], i2 = batch.indices[t + 2];
    if (i0 >= points_.size() || i1 >= points_.size() || i2 >= points_.size()) continue;
    const Vec2 s0 = points_[i0], s1 = points_[i1] - s0, s2 = points_[i2] - s0;
    const Vec2 u0 = batch.uvs[i0], u1 = batch.uvs[i1] - u0, u2 = batch.uvs[i2] - u0;
    const double det = static_cast<double>(u1.x) * u2.y - static_cast<double>(u2.x) * u1.y;
    if (std::fabs(det) < 1e-12) continue;
    // S = M U with U's columns u1, u2: M = S U^-1.
    const double i00 = u2.y / det, i01 = -u2.x / det, i10 = -u1.y / det, i11 = u1.x / det;
    const double a = s1.x * i00 + s2.x * i10, c = s1.x * i01 + s2.x * i11;
    const double b = s1.y * i00 + s2.y * i10, d = s1.y * i01 + s2.y * i11;
    const double e = s0.x - (a * u0.x + c * u0.y), f = s0.y - (b * u0.x + d * u0.y);
    return std::array<float, 6>{static_cast<float>(a), static_cast<float>(b),
                                static_cast<float>(c), static_cast<float>(d),
                                static_cast<float>(e), static_cast<float>(f)};
  }
  return std::nullopt;
}

void Writer::Batch(const DrawList::Triangles& batch) {
  const std::uint32_t color = DrawListWire::Rgba(batch.color);
  if (batch.indices.size() < 3 || (color & 0xff) == 0) return;
  points_.resize(batch.vertices.size());
  for (std::size_t i = 0; i < batch.vertices.size(); ++i) points_[i] = Canvas(batch.vertices[i]);
  std::optional<std::array<float, 6>> map;
  if (!batch.sprite.empty()) map = SpriteMap(batch);
  if (map) {
    Word(static_cast<std::uint32_t>(DrawListWire::Op::Sprite));
    Word(color);
    Bytes(batch.sprite);
    for (float v : *map) Float(v);
  } else {
    // A sprite that cannot be placed is filled flat, as a missing one is.
    Word(static_cast<std::uint32_t>(DrawListWire::Op::Fill));
    Word(color);
  }
  Loops(batch);
}

void Writer::Text(const DrawList::TextRun& run) {
  const std::uint32_t color = DrawListWire::Rgba(run.color);
  if (run.text.empty() || (color & 0xff) == 0) return;
  Word(static_cast<std::uint32_t>(DrawListWire::Op::Text));
  Word(color);
  // Whole pixel sizes in the desktop's range, so the same run has the same glyphs on both.
  Float(static_cast<float>(std::clamp(static_cast<int>(std::lround(run.size * ky_)), 4, 512)));
  Word(static_cast<std::uint32_t>(std::clamp(run.alignment, 0, 8)));
  Float(run.box.x * kx_);
  Float(flip_ - (run.box.y + run.box.height) * ky_);
  Float(run.box.width * kx_);
  Float(run.box.height * ky_);
  Bytes(run.text);
}

}  // namespace

std::uint32_t DrawListWire::Rgba(engine::Color c) {
  return Channel(c.r) << 24 | Channel(c.g) << 16 | Channel(c.b) << 8 | Channel(c.a);
}

// Emscripten's libc++ has no std::bit_cast yet.
std::uint32_t DrawListWire::FloatWord(float value) {
  std::uint32_t word = 0;
  std::memcpy(&word, &value, sizeof word);
  return word;
}

float DrawListWire::WordFloat(std::uint32_t word) {
  float value = 0;
  std::memcpy(&value, &word, sizeof value);
  return value;
}

void DrawListWire::Write(const engine::DrawList& list, int width, int height,
                         std::vector<std::uint32_t>& out) {
  out.clear();
  Writer writer(list, width, height, out);
  writer.Word(Magic);
  writer.Word(static_cast<std::uint32_t>(std::max(width, 0)));
  writer.Word(static_cast<std::uint32_t>(std::max(height, 0)));
  writer.Word(Rgba(list.clearColor()) | 0xff);
  for (const DrawList::Command& command : list.commands()) {
    if (command.kind == DrawList::Command::Kind::Text)
      writer.Text(list.texts()[command.index]);
    else
      writer.Batch(list.triangles()[command.index]);
  }
  writer.Word(static_cast<std::uint32_t>(Op::End));
}

}  // namespace web
