#pragma once

#include <SDL.h>

#include "platform/render/DrawList.h"

namespace desktop {

// 0..1 channels to bytes, clamped.
SDL_Color ToSdl(engine::Color c);

// Where a text run's picture of `width` x `height` output pixels goes, top-left origin: the
// list's box scaled by kx, ky and flipped by `flip` (the output height), aligned as the run
// says (columns by alignment % 3, rows by alignment / 3, upper row first).
struct TextBox {
  float x, y, width, height;
};
TextBox PlaceText(const engine::DrawList::TextRun& run, int width, int height, float kx, float ky,
                  float flip);

}  // namespace desktop
