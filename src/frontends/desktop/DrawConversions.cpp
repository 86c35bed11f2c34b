#include "frontends/desktop/internal/DrawConversions.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

}  // namespace

SDL_Color ToSdl(engine::Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

TextBox PlaceText(const engine::DrawList::TextRun& run, int width, int height, float kx, float ky,
                  float flip) {
  float bx = run.box.x * kx, bw = run.box.width * kx;
  float top = flip - (run.box.y + run.box.height) * ky;
  float bh = run.box.height * ky;
  auto w = static_cast<float>(width), h = static_cast<float>(height);
  // Half of column or row is the share of spare room put before the text: alignment 5 gives column
  // 2 and row 1, so flush right and vertically centred.
  int column = run.alignment % 3, row = run.alignment / 3;
  return {bx + (bw - w) * static_cast<float>(column) / 2,
          top + (bh - h) * static_cast<float>(row) / 2, w, h};
}

}  // namespace desktop
