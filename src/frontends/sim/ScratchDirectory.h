#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace sim {

// A new, empty directory removed with its contents when this goes: a fresh install per run.
// Without TMPDIR it lives in /dev/shm where there is one: it is thrown away at exit, so the
// store's flushes to disk would only cost time (tens of milliseconds each on a slow disk).
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const char* prefix);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // None when no directory could be made.
  const std::optional<std::filesystem::path>& path() const { return path_; }

 private:
  std::optional<std::filesystem::path> path_;
};

// The data directory of a run: the one given, or a new scratch directory that `scratch` then
// holds for the run. None, after one line on err naming program, when none could be made.
std::optional<std::filesystem::path> DataDirectoryFor(
    const std::optional<std::filesystem::path>& given, std::optional<ScratchDirectory>& scratch,
    const char* program, std::ostream& err);

}  // namespace sim
