/*
 * Records a frame as commands that index into two pools, one of triangle batches and one of text
 * runs, and compares two such frames. Reset starts a frame by setting the used counts back to zero
 * while the pool entries stay; each Add then overwrites the next entry or grows the pool, and
 * appends a command that points to it. SameAs follows the commands, so leftover pool entries don't
 * affect the result.
 */
#include "platform/render/DrawList.h"

#include <cstring>
#include <type_traits>

namespace engine {
namespace {

template <class T>
bool SameBytes(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while a NaN matches one with the
  // same bits.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameElements(const std::vector<T>& a, const std::vector<T>& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  // Sizes must match before the bytes are read, and empty vectors skip memcmp because their data()
  // may be null.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameRun(const DrawList::TextRun& a, const DrawList::TextRun& b) {
  return a.text == b.text && SameBytes(a.box, b.box) && SameBytes(a.size, b.size) &&
         SameBytes(a.color, b.color) && a.alignment == b.alignment;
}

bool SameBatch(const DrawList::Triangles& a, const DrawList::Triangles& b) {
  return SameBytes(a.color, b.color) && a.sprite == b.sprite &&
         SameElements(a.vertices, b.vertices) && SameElements(a.uvs, b.uvs) &&
         SameElements(a.indices, b.indices) && SameElements(a.outline, b.outline);
}

}  // namespace

void DrawList::Reset(int width, int height, Color clear) {
  width_ = width;
  height_ = height;
  clear_ = clear;
  commands_.clear();
  usedTriangles_ = 0;
  usedTexts_ = 0;
}

DrawList::Triangles& DrawList::AddTriangles(Color color, std::string_view sprite) {
  if (usedTriangles_ == triangles_.size()) triangles_.emplace_back();
  Triangles& batch = triangles_[usedTriangles_];
  batch.color = color;
  batch.sprite.assign(sprite);
  // A recycled batch still holds an earlier frame's geometry; clear() drops it but keeps the
  // capacity.
  batch.vertices.clear();
  batch.uvs.clear();
  batch.indices.clear();
  batch.outline.clear();
  commands_.push_back({Command::Kind::Triangles, usedTriangles_});
  ++usedTriangles_;
  return batch;
}

void DrawList::AddText(const TextRun& run) {
  AddText(run.text, run.box, run.size, run.color, run.alignment);
}

void DrawList::AddText(std::string_view text, Rect box, float size, Color color, int alignment) {
  if (usedTexts_ == texts_.size()) texts_.emplace_back();
  TextRun& run = texts_[usedTexts_];
  run.text.assign(text);
  run.box = box;
  run.size = size;
  run.color = color;
  run.alignment = alignment;
  commands_.push_back({Command::Kind::Text, usedTexts_});
  ++usedTexts_;
}

void DrawList::AddQuad(Color color, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  Triangles& batch = AddTriangles(color);
  batch.vertices = {a, b, c, d};
  // The two triangles share the diagonal from a to c. The outline names just the four outer edges,
  // so the diagonal is not treated as an edge to smooth.
  batch.indices = {0, 1, 2, 0, 2, 3};
  batch.outline = {0, 1, 2, 3};
}

bool DrawList::SameAs(const DrawList& other) const {
  if (width_ != other.width_ || height_ != other.height_ || !SameBytes(clear_, other.clear_) ||
      commands_.size() != other.commands_.size())
    return false;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& a = commands_[i];
    const Command& b = other.commands_[i];
    // The kind decides which pool an index refers to, so it has to match before either index is
    // used.
    if (a.kind != b.kind) return false;
    const bool same = a.kind == Command::Kind::Text
                          ? SameRun(texts_[a.index], other.texts_[b.index])
                          : SameBatch(triangles_[a.index], other.triangles_[b.index]);
    if (!same) return false;
  }
  return true;
}

}  // namespace engine
