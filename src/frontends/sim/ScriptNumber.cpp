#include "frontends/sim/internal/ScriptNumber.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace sim {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t Digits(std::string_view word, std::size_t at) {
  std::size_t end = at;
  while (end < word.size() && IsDigit(word[end])) ++end;
  return end - at;
}

// The parts of [sign] digits [. digits] [e [sign] digits], found by position.
struct Shape {
  bool valid = false;
  std::string_view whole, fraction, exponent;  // digits only; exponent with its sign
};

Shape ShapeOf(std::string_view word) {
  Shape shape;
  std::size_t at = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
  shape.whole = word.substr(at, Digits(word, at));
  at += shape.whole.size();
  if (at < word.size() && word[at] == '.') {
    shape.fraction = word.substr(at + 1, Digits(word, at + 1));
    at += 1 + shape.fraction.size();
  }
  if (shape.whole.empty() && shape.fraction.empty()) return shape;
  if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
    const std::size_t sign = at + 1 < word.size() && (word[at + 1] == '-' || word[at + 1] == '+');
    const std::size_t digits = Digits(word, at + 1 + sign);
    if (digits == 0) return shape;
    shape.exponent = word.substr(at + 1, sign + digits);
    at += 1 + sign + digits;
  }
  shape.valid = at == word.size();
  return shape;
}

// For a number a double cannot hold: too large when its first significant digit stands at or
// above the units once the exponent is applied, else too small (the exponent saturates: either
// way the answer is the same).
bool TooLarge(const Shape& shape) {
  std::int64_t order = 0;
  const std::size_t lead = shape.whole.find_first_not_of('0');
  if (lead != std::string_view::npos) {
    order = static_cast<std::int64_t>(shape.whole.size() - lead) - 1;
  } else {
    const std::size_t first = shape.fraction.find_first_not_of('0');
    order = -static_cast<std::int64_t>(first == std::string_view::npos ? 0 : first) - 1;
  }
  std::int64_t exponent = 0;
  for (char c : shape.exponent)
    if (IsDigit(c) && exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
  if (!shape.exponent.empty() && shape.exponent.front() == '-') exponent = -exponent;
  return order + exponent >= 0;
}

}  // namespace

ScriptNumber ScriptNumber::Read(std::string_view word) {
  const Shape shape = ShapeOf(word);
  ScriptNumber number;
  if (!shape.valid) return number;
  number.form = !shape.exponent.empty()                    ? Form::Exponent
                : word.find('.') != std::string_view::npos ? Form::Decimal
                                                           : Form::Integer;
  // from_chars takes no plus sign.
  std::string_view digits = word.front() == '+' ? word.substr(1) : word;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, number.value);
  if (ec == std::errc::result_out_of_range) {
    number.value = TooLarge(shape) ? std::numeric_limits<double>::infinity() : 0.0;
    if (word.front() == '-') number.value = -number.value;
  } else if (ec != std::errc() || ptr != end) {
    number.form = Form::NotANumber;
  }
  return number;
}

}  // namespace sim
