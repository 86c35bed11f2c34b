#include "platform/render/DrawList.h"

namespace engine {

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
  batch.indices = {0, 1, 2, 0, 2, 3};
  batch.outline = {0, 1, 2, 3};
}

}  // namespace engine
