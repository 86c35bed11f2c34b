#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// The text of the level file given with --level-file, read through the bounded read with the
// level-file limit: the loader refuses a longer text, so a huge file is never read whole. None
// after one error line when the path is no readable file (a directory, a missing file).
std::optional<std::string> ReadLevelFileText(const std::filesystem::path& path);

// The name the loader's lines give the file: its file name, as an excerpt.
std::string LevelFileName(const std::filesystem::path& path);

}  // namespace desktop
