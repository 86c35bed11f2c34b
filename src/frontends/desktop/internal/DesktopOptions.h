#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// How frames are drawn: Auto takes the GPU where the machine has one and SDL's own software
// renderer where it has not (a GL stack on a CPU rasteriser costs tens of MB for nothing).
enum class RendererChoice { Auto, Software, Gpu };

// The command line of pathlet.
struct DesktopOptions {
  std::optional<int> level{};                        // --level N: the level viewer on drawing N
  std::optional<std::filesystem::path> levelFile{};  // --level-file PATH: the viewer on a file
  std::optional<std::filesystem::path> script{};     // --script FILE: play it instead of live input
  std::optional<std::filesystem::path> screenshot{};  // --screenshot FILE: PNG, then exit
  // --frames N: the run ends after frame N (--screenshot writes it); none: when the window is
  // closed (--screenshot writes frame 1).
  std::optional<int> frames{};
  std::optional<std::filesystem::path> dataDirectory{};
  int width = 540, height = 960;                   // --screen (or --size) WxH, window points
  std::optional<float> density{};                  // --density D: pixels per dp
  RendererChoice renderer = RendererChoice::Auto;  // --renderer auto|software|gpu
  bool stats = false;  // --stats: time to the first frame, frames run and wall time, to stderr
  bool help = false;
  bool version = false;

  bool operator==(const DesktopOptions&) const = default;

  // Reads argv[1..]; on a bad command line returns none and sets error.
  static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args,
                                             std::string& error);
  static std::string Usage();  // the --help text
};

}  // namespace desktop
