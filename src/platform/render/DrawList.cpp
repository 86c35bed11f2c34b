#include "platform/render/DrawList.h"

#include <utility>

namespace engine {

void DrawList::Reset(int width, int height, Color clear) {
  width_ = width;
  height_ = height;
  clear_ = clear;
  commands_.clear();
  usedTriangles_ = 0;
  texts_.clear();
}

DrawList::Triangles& DrawList::AddTriangles(Color color, std::string sprite) {
  if (usedTriangles_ == triangles_.size()) triangles_.emplace_back();
  Triangles& batch = triangles_[usedTriangles_];
  batch.color = color;
  batch.sprite = std::move(sprite);
  batch.vertices.clear();
  batch.uvs.clear();
  batch.indices.clear();
  batch.outline.clear();
  commands_.push_back({Command::Kind::Triangles, usedTriangles_});
  ++usedTriangles_;
  return batch;
}

void DrawList::AddText(TextRun run) {
  commands_.push_back({Command::Kind::Text, texts_.size()});
  texts_.push_back(std::move(run));
}

void DrawList::AddQuad(Color color, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  Triangles& batch = AddTriangles(color);
  batch.vertices = {a, b, c, d};
  batch.indices = {0, 1, 2, 0, 2, 3};
  batch.outline = {0, 1, 2, 3};
}

}  // namespace engine
