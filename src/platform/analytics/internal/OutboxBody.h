#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// An event's body is outside JSON like any other once it is on file (the file may have been
// damaged or tampered with), so it is held to the project's JSON limits: nesting at most
// MaxJsonDepth deep, text at most AnalyticsOutbox::MaxBodyBytes. The library's own parser and
// dump recurse once per level, and a body nested 60,000 deep would overflow a thread's stack.

// Whether a value about to be recorded nests no deeper than the limit. Stops at the limit, so
// its own recursion is bounded whatever the value.
bool BodyDepthWithinLimit(const nlohmann::json& value);

// The body's value, or none when the text breaks a limit or is not JSON.
std::optional<nlohmann::json> ParseBody(std::string_view text);

}  // namespace engine
