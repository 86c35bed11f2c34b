#include "platform/net/HttpDate.h"

#include <emscripten.h>

#include <cmath>

// The browser reads HTTP dates itself; NaN is its "not a date".
EM_JS(double, pathlet_parse_http_date, (const char* text), {
  const when = Date.parse(UTF8ToString(text));
  return Number.isNaN(when) ? NaN : Math.floor(when / 1000);
});

namespace engine {

std::optional<std::time_t> ParseHttpDate(const std::string& text) {
  const double when = pathlet_parse_http_date(text.c_str());
  if (std::isnan(when)) return std::nullopt;
  return static_cast<std::time_t>(when);
}

}  // namespace engine
