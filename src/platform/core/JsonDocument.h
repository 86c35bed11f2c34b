#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The bounds of any JSON document from outside unless its format sets its own: no file or
// answer of the game comes near them, and they cap the work a broken or tampered text can cause.
inline constexpr std::size_t MaxJsonBytes = std::size_t{1} << 20;
inline constexpr std::size_t MaxJsonDepth = 32;

struct JsonLimits {
  std::size_t maxBytes = MaxJsonBytes;
  std::size_t maxDepth = MaxJsonDepth;  // arrays and objects inside one another
};

// The one JSON value that `text` holds, or none with `problem` saying why in words (for the
// caller's own error line): more than maxBytes, a NUL byte, nesting deeper than maxDepth, or
// text that is not JSON, by the byte where it goes wrong (a number too large for a double among
// them). Nothing is thrown.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const JsonLimits& limits,
                                                std::string& problem);

// The value as an int when the text wrote a whole number within int's range; none for anything
// else (fractions, 1e3, strings, ...), so no conversion can overflow.
std::optional<int> JsonInt(const nlohmann::json& value);

// What a value is, in words for an error line ("a string", "a fraction", "a whole number out of
// range", ...), without quoting it: an outside value may be any size.
std::string JsonKindOf(const nlohmann::json& value);

}  // namespace engine
