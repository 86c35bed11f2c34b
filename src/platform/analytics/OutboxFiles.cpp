#include "platform/analytics/internal/OutboxFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kLogEndings[] = {"-wal", "-shm"};

std::filesystem::path WithEnding(const std::filesystem::path& file, const char* ending) {
  std::filesystem::path named = file;
  named += ending;
  return named;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

}  // namespace

std::uintmax_t OutboxFileBytes(const std::filesystem::path& file) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const std::filesystem::path& part : {file, WithEnding(file, "-wal")}) {
    const std::uintmax_t bytes = std::filesystem::file_size(part, ec);
    if (!ec) total += bytes;
  }
  return total;
}

std::optional<std::filesystem::path> MoveOutboxAside(const std::filesystem::path& file,
                                                     std::string& error) {
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
    if (!Exists(aside) && !Exists(WithEnding(aside, "-wal"))) break;
  }
  if (Exists(file) && std::rename(file.c_str(), aside.c_str()) != 0) {
    error = "cannot move it to " + aside.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // A log left beside a new file would be replayed into it; it goes with its file.
  for (const char* ending : kLogEndings) {
    const std::filesystem::path from = WithEnding(file, ending);
    const std::filesystem::path to = WithEnding(aside, ending);
    if (!Exists(from)) continue;
    if (std::rename(from.c_str(), to.c_str()) != 0 && std::remove(from.c_str()) != 0) {
      error = "cannot move " + from.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  return aside;
}

bool RemoveOutboxFiles(const std::filesystem::path& file, std::string& error) {
  // The file first, so that nothing opens it without the log that belongs to it.
  bool removed = true;
  for (const std::filesystem::path& part :
       {file, WithEnding(file, kLogEndings[0]), WithEnding(file, kLogEndings[1])}) {
    if (std::remove(part.c_str()) == 0 || errno == ENOENT) continue;
    error = "cannot remove " + part.string() + ": " + std::strerror(errno);
    removed = false;
  }
  return removed;
}

}  // namespace engine
