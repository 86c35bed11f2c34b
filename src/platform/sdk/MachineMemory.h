#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The device's memory, in bytes, as the host's activity manager reports it.
struct RamFigures {
  std::int64_t total = 0;
  std::int64_t available = 0;
};

// The process's heap, in bytes, as the host's runtime reports it: the most it may grow to, what
// it holds now, and the free part of that.
struct HeapFigures {
  std::int64_t max = 0;
  std::int64_t total = 0;
  std::int64_t free = 0;
};

// MemTotal and MemAvailable of a /proc/meminfo text; none when either is missing.
std::optional<RamFigures> ParseMemInfo(std::string_view text);
// This machine's figures; zeros and one error line when the file cannot be read.
RamFigures ReadRamFigures(const std::filesystem::path& meminfo = "/proc/meminfo");

// This process's heap as a managed runtime would report it:
//  - max: the smallest of the soft data-segment and address-space limits and a quarter of the
//    machine's memory (ramTotal), which is the maximum heap a JVM picks when it is given none;
//  - total: what the allocator holds from the system (the main arena and the mapped blocks);
//  - free: the unused part of the arena.
HeapFigures ReadHeapFigures(std::int64_t ramTotal);

}  // namespace engine
