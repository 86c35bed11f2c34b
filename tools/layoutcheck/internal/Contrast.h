#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace layoutcheck {

// An sRGB colour as the record writes it, "#rrggbb".
struct Colour {
  int r = 0, g = 0, b = 0;

  static std::optional<Colour> Parse(std::string_view text);
  std::string Text() const;  // "#rrggbb", lower case
};

// The WCAG contrast ratio of two colours (1 to 21), from their relative luminance.
double ContrastRatio(const Colour& a, const Colour& b);

}  // namespace layoutcheck
