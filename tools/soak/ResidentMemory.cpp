#include "soak/internal/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace soak {

std::optional<std::int64_t> ResidentBytes() {
  // statm: total program size, then resident pages, then more; all in pages.
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return std::nullopt;
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return std::nullopt;
  return resident * page;
}

}  // namespace soak
