#pragma once

#include <filesystem>
#include <optional>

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

}  // namespace sim
