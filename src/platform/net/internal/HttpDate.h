#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace engine {

// The moment an HTTP date names ("Fri, 25 Dec 2026 01:00:00 GMT", and the older forms HTTP
// allows); none when the text is not a date.
std::optional<std::time_t> ParseHttpDate(const std::string& text);

}  // namespace engine
