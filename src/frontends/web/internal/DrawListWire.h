#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"

namespace web {

// A frame's draw list as one buffer of 32-bit words for the page's painter (page-library.js),
// which fills it on a <canvas> with Canvas 2D paths. Everything is already in canvas pixels: x
// to the right and y down from the top left, scaled from the list's size to the canvas's. A
// colour is one word, 0xRRGGBBAA; a number is an IEEE float; a text is its UTF-8 bytes, padded
// with zeros to a whole word.
//
//   header   Magic, canvas width, canvas height (integers), clear colour (alpha always 255)
//   Fill     Op::Fill, colour, loop count, then each loop: point count, x0, y0, x1, y1, ...
//   Sprite   Op::Sprite, colour, name byte count, name, the six numbers a b c d e f of the map
//            from the sprite's uv (0..1, v down the picture) to the canvas, then as Fill
//   Text     Op::Text, colour, glyph size in pixels, alignment (0 upper left .. 8 lower right),
//            box x, y, width, height, byte count, text
//   end      Op::End
//
// A batch fills as one path under the non-zero rule, so that neighbouring triangles show no
// seam between them: its outline loops where the list has them (as the mesh traced its edge),
// else its triangles, each turned the same way round so that overlaps add up. Nothing is
// written for what would not show: a clear colour, fewer than three indices, text that is
// empty. The painter needs no other state: a frame is painted from its buffer alone.
class DrawListWire {
 public:
  static constexpr std::uint32_t Magic = 0x31574c50;  // "PLW1" little-endian
  enum class Op : std::uint32_t { End = 0, Fill = 1, Sprite = 2, Text = 3 };

  // The list painted on a canvas of width x height pixels, into `out` (reused; its capacity
  // is kept between frames).
  static void Write(const engine::DrawList& list, int width, int height,
                    std::vector<std::uint32_t>& out);

  // 0..1 channels to 0xRRGGBBAA, each rounded and clamped.
  static std::uint32_t Rgba(engine::Color color);
  static std::uint32_t FloatWord(float value);
  static float WordFloat(std::uint32_t word);
};

}  // namespace web
