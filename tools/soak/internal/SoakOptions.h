#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soak {

// The command line of pathlet-soak.
struct SoakOptions {
  int levels = 10000;
  std::uint32_t seed = 1;  // the soak's choices and the game's own random generator
  std::optional<std::filesystem::path> dataDirectory{};  // none: a new temporary directory
  std::optional<std::filesystem::path> report{};         // the figures as JSON, when named
  bool help = false;

  // Reads argv[1..]; on a bad command line returns none and sets error (one line).
  static std::optional<SoakOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();  // the --help text
};

}  // namespace soak
