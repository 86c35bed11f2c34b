#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace sim {

// A file named from outside the game (a script, a level file), read through the bounded read: at
// most limit + 1 bytes, so that a reader refusing texts over `limit` can tell, and a huge file is
// never read whole. None when it cannot be read as a file; then `problem` says why, in words that
// follow the file's name: "is a directory", "does not exist", "cannot be read (Permission denied)".
std::optional<std::string> ReadInputFile(const std::filesystem::path& path, std::size_t limit,
                                         std::string& problem);

}  // namespace sim
