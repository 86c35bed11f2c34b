#pragma once

#include <cstdint>
#include <optional>

namespace soak {

// Whether the resident set says anything of the game's memory: under AddressSanitizer it grows
// by design, as freed blocks wait in its quarantine (256 MB by default) and shadow memory follows
// the heap; there the leak checker at exit does the memory's checking.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ResidentSetIsMeaningful = false;
#else
inline constexpr bool ResidentSetIsMeaningful = true;
#endif

// This process's resident set in bytes, from /proc/self/statm; none where that cannot be read.
std::optional<std::int64_t> ResidentBytes();

}  // namespace soak
