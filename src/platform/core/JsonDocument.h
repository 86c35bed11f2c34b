#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// What a JSON document from outside may be: bounds on the work a broken or tampered text can
// cause.
struct JsonLimits {
  std::size_t maxBytes;
  std::size_t maxDepth;  // arrays and objects inside one another
};

// The one JSON value that `text` holds, or none with `problem` saying why in words (for the
// caller's own error line): more than maxBytes, a NUL byte, nesting deeper than maxDepth, or
// text that is not JSON, by the byte where it goes wrong. Nothing is thrown.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const JsonLimits& limits,
                                                std::string& problem);

}  // namespace engine
