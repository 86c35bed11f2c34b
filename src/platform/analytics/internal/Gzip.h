#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes in gzip framing (Content-Encoding: gzip); none if the compressor fails.
std::optional<std::string> Gzip(std::string_view bytes);

}  // namespace engine
