#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The command line of pathlet-sim.
struct SimOptions {
  std::string script = "-";                              // a file, or "-" for standard input
  std::optional<std::filesystem::path> dataDirectory{};  // none: a new temporary directory
  std::uint32_t seed = 1;
  int fps = 60;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::optional<float> density{};  // pixels per dp; none: the screen's width over 360
  std::optional<std::filesystem::path> traceFile{};  // none: standard output
  bool stats = false;  // frames and wall time to standard error at the end
  bool help = false;
  bool version = false;

  bool operator==(const SimOptions&) const = default;

  // Reads argv[1..]; on a bad command line returns none and sets error.
  static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();  // the --help text
  // Pixels per dp of the screen: --density, else the width over 360.
  float Density() const;
};

}  // namespace sim
