#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace web {

// The canvas as the page lays it out: its size in CSS pixels and in drawable pixels (the CSS
// size times the device's pixel ratio, which the page rounds). The runtime's screen is the
// drawable one, with the origin at the bottom left; the page's events and the test hook speak
// CSS pixels from the canvas's top left.
struct CanvasGeometry {
  double cssWidth = 1, cssHeight = 1;
  int drawableWidth = 1, drawableHeight = 1;

  // None unless every size is positive and finite: the page reports what it measured, and a
  // canvas that is not laid out yet (display: none) measures 0.
  static std::optional<CanvasGeometry> Make(double cssWidth, double cssHeight, int drawableWidth,
                                            int drawableHeight);

  engine::Vec2 ToScreen(double cssX, double cssY) const;
  // The inverse of ToScreen.
  engine::Vec2 ToCss(engine::Vec2 screen) const;
  // The part of the canvas clear of the screen's notches and rounded corners, from the page's
  // insets in CSS pixels (env(safe-area-inset-*)), as the runtime's safe area: drawable pixels,
  // origin at the bottom left. None when there are no insets (the whole screen) or they leave
  // nothing.
  std::optional<engine::Rect> SafeArea(double left, double top, double right, double bottom) const;
  // Drawable pixels per CSS pixel across.
  double pixelRatio() const { return drawableWidth / cssWidth; }

  friend bool operator==(const CanvasGeometry&, const CanvasGeometry&) = default;
};

}  // namespace web
