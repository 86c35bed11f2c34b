/*
 * Makes a uniquely named directory for one run, trying each candidate base in turn, and deletes it
 * on destruction; DataDirectoryFor makes one only when the caller gave no directory.
 */
#include "frontends/sim/ScratchDirectory.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace sim {

ScratchDirectory::ScratchDirectory(const char* prefix) {
  std::error_code ec;
  std::vector<std::filesystem::path> bases;
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec))
    bases.emplace_back("/dev/shm");
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (!ec) bases.push_back(temp);
  for (const std::filesystem::path& base : bases) {
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in pattern itself, so afterwards pattern is the real path. If
    // it fails, as in a base that cannot be written, the next base is tried.
    if (mkdtemp(pattern.data())) {
      path_ = pattern;
      return;
    }
  }
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  if (path_) std::filesystem::remove_all(*path_, ec);
}

std::optional<std::filesystem::path> DataDirectoryFor(
    const std::optional<std::filesystem::path>& given, std::optional<ScratchDirectory>& scratch,
    const char* program, std::ostream& err) {
  if (given) return given;
  scratch.emplace(program);
  if (!scratch->path()) err << program << ": cannot make a temporary data directory\n";
  return scratch->path();
}

}  // namespace sim
