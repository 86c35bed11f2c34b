#pragma once

#include "platform/core/Math.h"

namespace scenes {

// The colours of one theme. Every themed component of the scenes takes its pair of colours
// from the two palettes, so the whole look of a theme is read here. Both palettes hold to:
// background lines at least 3:1 against the background, text at least 4.5:1 against whatever
// it sits on, and the three looks of a segment (being filled, failed, completed) apart in
// lightness as well as in hue, so that they read without telling red from green.
struct Palette {
  engine::Color background;  // the camera's, behind the drawing
  engine::Color line;        // the untraced drawing
  engine::Color drawing;     // a segment being filled
  engine::Color fail;        // every segment after a failed attempt
  engine::Color completed;   // every segment once the level is won
  engine::Color text;        // labels on the background, panels and buttons
  engine::Color panel;       // the face of a panel
  engine::Color button;      // the face of a button
  engine::Color accent;      // stars, the progress bar, the hard-level glow
  engine::Color scrim;       // dims the game behind a modal panel

  static Palette Dark();
  static Palette Light();
  static Palette For(bool isDarkMode) { return isDarkMode ? Dark() : Light(); }
};

// The marker under the finger: one colour that stands out on both backgrounds.
inline constexpr engine::Color MarkerColor = engine::Color::Hex(0x8f63f2);

// Contrast of two colours as the web's accessibility guidelines define it: (L1 + 0.05) /
// (L2 + 0.05) of their relative luminances, from 1 (same) to 21 (black on white).
float ContrastRatio(engine::Color a, engine::Color b);
// CIE L* lightness, 0 (black) to 100 (white).
float Lightness(engine::Color c);

}  // namespace scenes
