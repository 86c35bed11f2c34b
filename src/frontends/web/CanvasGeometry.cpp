#include "frontends/web/internal/CanvasGeometry.h"

#include <cmath>

namespace web {

std::optional<CanvasGeometry> CanvasGeometry::Make(double cssWidth, double cssHeight,
                                                   int drawableWidth, int drawableHeight) {
  const bool sized = std::isfinite(cssWidth) && std::isfinite(cssHeight) && cssWidth > 0 &&
                     cssHeight > 0 && drawableWidth > 0 && drawableHeight > 0;
  if (!sized) return std::nullopt;
  return CanvasGeometry{cssWidth, cssHeight, drawableWidth, drawableHeight};
}

engine::Vec2 CanvasGeometry::ToScreen(double cssX, double cssY) const {
  const double kx = drawableWidth / cssWidth, ky = drawableHeight / cssHeight;
  return {static_cast<float>(cssX * kx), static_cast<float>(drawableHeight - cssY * ky)};
}

engine::Vec2 CanvasGeometry::ToCss(engine::Vec2 screen) const {
  const double kx = cssWidth / drawableWidth, ky = cssHeight / drawableHeight;
  return {static_cast<float>(screen.x * kx), static_cast<float>((drawableHeight - screen.y) * ky)};
}

std::optional<engine::Rect> CanvasGeometry::SafeArea(double left, double top, double right,
                                                     double bottom) const {
  auto inset = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
  left = inset(left);
  top = inset(top);
  right = inset(right);
  bottom = inset(bottom);
  if (left + top + right + bottom == 0) return std::nullopt;
  const double kx = drawableWidth / cssWidth, ky = drawableHeight / cssHeight;
  const double width = drawableWidth - (left + right) * kx;
  const double height = drawableHeight - (top + bottom) * ky;
  if (width <= 0 || height <= 0) return std::nullopt;
  return engine::Rect{static_cast<float>(left * kx), static_cast<float>(bottom * ky),
                      static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace web
