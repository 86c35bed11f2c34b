#include "frontends/web/StoreFileWatch.h"

#include <sys/stat.h>

namespace web {

bool StoreFileWatch::Replaced(const std::filesystem::path& path) {
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  const auto inode = exists ? static_cast<unsigned long long>(info.st_ino) : 0ull;
  const long long modified =
      exists ? static_cast<long long>(info.st_mtim.tv_sec) * 1000000000ll + info.st_mtim.tv_nsec
             : 0;
  const bool replaced = seen_ && (exists != exists_ || inode != inode_ || modified != modified_);
  seen_ = true;
  exists_ = exists;
  inode_ = inode;
  modified_ = modified;
  return replaced;
}

}  // namespace web
