#include "platform/net/internal/HttpDate.h"

#include <curl/curl.h>

namespace engine {

std::optional<std::time_t> ParseHttpDate(const std::string& text) {
  const std::time_t when = curl_getdate(text.c_str(), nullptr);
  if (when == -1) return std::nullopt;
  return when;
}

}  // namespace engine
