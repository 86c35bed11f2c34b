#pragma once

#include <filesystem>

namespace web {

// Tells when a file was replaced. The store writes a new file and renames it over the old one
// (engine::KeyValueStore), so every write leaves a file with a new serial number (inode); the
// page copies the data folder to IndexedDB after each. Costs one stat a call.
class StoreFileWatch {
 public:
  // True when the file at `path` is not the one the last call saw (it appeared, went or was
  // replaced); false on the first call, which only takes note.
  bool Replaced(const std::filesystem::path& path);

 private:
  bool seen_ = false;
  bool exists_ = false;
  unsigned long long inode_ = 0;
  long long modified_ = 0;  // nanoseconds; a file rewritten in place changes this alone
};

}  // namespace web
