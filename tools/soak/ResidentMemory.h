#pragma once

#include <cstdint>
#include <optional>

namespace soak {

// This process's resident set in bytes, from /proc/self/statm; none where that cannot be read.
std::optional<std::int64_t> ResidentBytes();

}  // namespace soak
