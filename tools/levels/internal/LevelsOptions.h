#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

// The command line of pathlet-levels: a command and what it works on.
struct LevelsOptions {
  std::string command{};  // check, difficulty or sheet; empty when help was asked for
  std::vector<std::filesystem::path> inputs{};  // level files and folders; for sheet one folder
  std::filesystem::path sheet{};                // sheet: where the SVG goes
  std::optional<std::filesystem::path> hard{};  // none: the folder's ../HardLevels.json
  bool markdown = false;                        // difficulty only
  bool help = false;

  // Reads argv[1..]; on a bad command line returns none and sets error (one line).
  static std::optional<LevelsOptions> Parse(const std::vector<std::string>& args,
                                            std::string& error);
  static std::string Usage();  // the --help text
};

}  // namespace content
