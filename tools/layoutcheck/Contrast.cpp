#include "layoutcheck/internal/Contrast.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace layoutcheck {
namespace {

std::optional<int> HexByte(std::string_view two) {
  int value = 0;
  const char* end = two.data() + two.size();
  auto [ptr, ec] = std::from_chars(two.data(), end, value, 16);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The channel's linear light, from its sRGB code (WCAG 2's formula and threshold).
double Linear(int code) {
  const double c = code / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Colour& c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

}  // namespace

std::optional<Colour> Colour::Parse(std::string_view text) {
  if (text.size() != 7 || text.front() != '#') return std::nullopt;
  // from_chars would take a sign; only hex digits make a channel.
  if (!std::all_of(text.begin() + 1, text.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
    return std::nullopt;
  const auto r = HexByte(text.substr(1, 2)), g = HexByte(text.substr(3, 2)),
             b = HexByte(text.substr(5, 2));
  if (!r || !g || !b) return std::nullopt;
  return Colour{*r, *g, *b};
}

std::string Colour::Text() const {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
  return text;
}

double ContrastRatio(const Colour& a, const Colour& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace layoutcheck
