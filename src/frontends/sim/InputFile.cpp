#include "frontends/sim/InputFile.h"

#include <cerrno>
#include <system_error>

#include "platform/core/Resources.h"

namespace sim {

std::optional<std::string> ReadInputFile(const std::filesystem::path& path, std::size_t limit,
                                         std::string& problem) {
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
  // A directory opens as a stream that reads nothing: without this it would pass for an empty
  // file.
  if (type == std::filesystem::file_type::directory) {
    problem = "is a directory";
    return std::nullopt;
  }
  if (type == std::filesystem::file_type::not_found) {
    problem = "does not exist";
    return std::nullopt;
  }
  errno = 0;
  std::optional<std::string> text = engine::ReadTextFile(path, limit);
  if (!text) {
    const int error = errno;
    problem = "cannot be read";
    if (error != 0) problem += " (" + std::generic_category().message(error) + ")";
  }
  return text;
}

}  // namespace sim
