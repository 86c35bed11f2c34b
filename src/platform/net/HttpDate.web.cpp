#include "platform/net/internal/HttpDate.h"

#include <cmath>
#include <limits>

// The browser reads HTTP dates itself (browser-net.js); NaN is its "not a date".
extern "C" double pathlet_parse_http_date(const char* text);

namespace engine {

std::optional<std::time_t> ParseHttpDate(const std::string& text) {
  const double when = pathlet_parse_http_date(text.c_str());
  if (std::isnan(when)) return std::nullopt;
  // time_t has 32 bits here: a date past 2038 is as far out as it can say.
  constexpr auto kLast = std::numeric_limits<std::time_t>::max();
  constexpr auto kFirst = std::numeric_limits<std::time_t>::min();
  if (when >= static_cast<double>(kLast)) return kLast;
  if (when <= static_cast<double>(kFirst)) return kFirst;
  return static_cast<std::time_t>(when);
}

}  // namespace engine
