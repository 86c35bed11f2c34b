#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// One frame's drawing, backend-neutral: a clear colour, then batches in painting order. All
// positions are in drawable pixels with the origin at the bottom left, as the runtime's screen.
class DrawList {
 public:
  static constexpr std::uint32_t OutlineBreak = 0xffffffffu;  // same as Mesh::OutlineBreak

  // Filled triangles of one colour, optionally textured by a named sprite.
  struct Triangles {
    Color color;
    std::string sprite;          // empty: flat colour
    std::vector<Vec2> vertices;  // pixels
    std::vector<Vec2> uvs;       // 0..1 per vertex, only with a sprite
    std::vector<std::uint32_t> indices;
    // Closed loops of vertex indices along the batch's edge, split by OutlineBreak (either
    // winding); empty: hard edges.
    std::vector<std::uint32_t> outline;
  };
  // A line of text laid out in a box; the backend picks the glyphs.
  struct TextRun {
    std::string text;
    Rect box;        // pixels
    float size = 0;  // glyph height, pixels
    Color color;
    int alignment = 4;  // engine::Text::Align as a number: 0 upper left .. 8 lower right
  };
  struct Command {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    std::size_t index = 0;  // into triangles() or texts()
  };

  void Reset(int width, int height, Color clear);
  int width() const { return width_; }
  int height() const { return height_; }
  Color clearColor() const { return clear_; }

  // A new batch to fill in; it stays valid until the next Add or Reset.
  Triangles& AddTriangles(Color color, std::string_view sprite = {});
  void AddText(const TextRun& run);
  void AddText(std::string_view text, Rect box, float size, Color color, int alignment);
  // A quad from four corners given counter-clockwise from the bottom left.
  void AddQuad(Color color, Vec2 a, Vec2 b, Vec2 c, Vec2 d);

  // The same drawing to the byte: size, clear colour and every command, as DrawListKeys would
  // key them, without the hashing (a still frame is compared whole every frame).
  bool SameAs(const DrawList& other) const;

  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<Triangles>& triangles() const { return triangles_; }
  const std::vector<TextRun>& texts() const { return texts_; }

 private:
  int width_ = 0, height_ = 0;
  Color clear_;
  std::vector<Command> commands_;
  // Batches and runs are recycled between frames so that their buffers keep their capacity: a
  // still frame built again allocates nothing. Entries past the used ones are stale.
  std::vector<Triangles> triangles_;
  std::size_t usedTriangles_ = 0;
  std::vector<TextRun> texts_;
  std::size_t usedTexts_ = 0;
};

}  // namespace engine
