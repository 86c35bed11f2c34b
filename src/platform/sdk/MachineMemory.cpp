#include "platform/sdk/MachineMemory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// "Name:   123 kB" -> 123 * 1024; none when the line is not of that name.
std::optional<std::int64_t> KibLine(std::string_view line, std::string_view name) {
  // The colon test keeps a longer name that merely starts with this one from matching. A line
  // shorter than the name fails the first test, so the second substr cannot start past its end.
  if (line.substr(0, name.size()) != name || line.substr(name.size(), 1) != ":")
    return std::nullopt;
  std::string_view rest = line.substr(name.size() + 1);
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  rest = rest.substr(start);
  std::int64_t kib = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
  // Parsing stops at the first non-digit, which leaves " kB" unread: "MemTotal: 2 kB" gives 2048.
  // The upper bound keeps the multiplication from overflowing.
  if (error != std::errc() || kib < 0 || kib > INT64_MAX / 1024) return std::nullopt;
  return kib * 1024;
}

// The soft limit of resource, or none when unlimited.
std::optional<std::int64_t> SoftLimit(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::int64_t>(
      std::min<std::uint64_t>(static_cast<std::uint64_t>(limit.rlim_cur), INT64_MAX));
}

std::int64_t Bytes(size_t value) {
  return static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX));
}

}  // namespace

std::optional<RamFigures> ParseMemInfo(std::string_view text) {
  std::optional<std::int64_t> total, available;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (auto value = KibLine(line, "MemTotal")) total = value;
    if (auto value = KibLine(line, "MemAvailable")) available = value;
    // A last line without a newline leaves the text empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (!total || !available) return std::nullopt;
  return RamFigures{*total, *available};
}

RamFigures ReadRamFigures(const std::filesystem::path& meminfo) {
  std::ifstream file(meminfo);
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file opens without error but parses to none, so it takes the same error path as a
  // missing one.
  std::optional<RamFigures> figures = file ? ParseMemInfo(text.str()) : std::nullopt;
  if (!figures) {
    Log::Error("Host: cannot read MemTotal and MemAvailable from " + meminfo.string());
    return {};
  }
  return *figures;
}

HeapFigures ReadHeapFigures(std::int64_t ramTotal) {
  std::optional<std::int64_t> max;
  if (ramTotal > 0) max = ramTotal / 4;
  for (int resource : {RLIMIT_DATA, RLIMIT_AS})
    if (std::optional<std::int64_t> limit = SoftLimit(resource))
      max = max ? std::min(*max, *limit) : *limit;
#if defined(__GLIBC__)
  const struct mallinfo2 held = mallinfo2();
#else
  // Emscripten's allocator has only the older report, in ints: its heap stays below 2 GB.
  const struct mallinfo held = mallinfo();
#endif
  return HeapFigures{
      max.value_or(0),
      Bytes(static_cast<size_t>(held.arena)) + Bytes(static_cast<size_t>(held.hblkhd)),
      Bytes(static_cast<size_t>(held.fordblks))};
}

}  // namespace engine
