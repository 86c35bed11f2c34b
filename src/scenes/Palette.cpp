#include "scenes/internal/Palette.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

using engine::Color;

// Undoes the sRGB curve for one channel from 0 to 1; 0.5 becomes about 0.214.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

Palette Palette::Dark() {
  // The initializers must keep the order in which Palette declares its fields.
  return {.background = Color::Hex(0x121826),
          .line = Color::Hex(0x5b6885),
          .drawing = Color::Hex(0x35b8f2),
          .fail = Color::Hex(0xe5482a),
          .completed = Color::Hex(0xffe08a),
          .text = Color::Hex(0xf2f5fa),
          .panel = Color::Hex(0x1d2538),
          .button = Color::Hex(0x34405e),
          .accent = Color::Hex(0xffd166),
          .scrim = Color::Hex(0x05070d, 0.78f)};
}

Palette Palette::Light() {
  return {.background = Color::Hex(0xf5f2ea),
          .line = Color::Hex(0x85858f),
          .drawing = Color::Hex(0x1f5fd1),
          .fail = Color::Hex(0xe2640c),
          .completed = Color::Hex(0x174424),
          .text = Color::Hex(0x1b2233),
          .panel = Color::Hex(0xffffff),
          .button = Color::Hex(0xdcd6c8),
          .accent = Color::Hex(0x8a5a00),
          // A light veil of the background's own colour: the game behind fades back rather than
          // going a muddy grey, and the dialog's card stands out by its edge.
          .scrim = Color::Hex(0xf5f2ea, 0.82f)};
}

float ContrastRatio(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  // Taking the larger luminance on top makes the order of the arguments irrelevant; black and
  // white give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float Lightness(Color c) {
  const float y = Luminance(c);
  // The two branches meet at the threshold, where both give 8; the straight part takes black to
  // exactly 0.
  return y > 216.f / 24389.f ? 116 * std::cbrt(y) - 16 : y * 24389.f / 27.f;
}

}  // namespace scenes
