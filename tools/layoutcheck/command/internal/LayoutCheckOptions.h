#pragma once

#include <optional>
#include <string>
#include <vector>

namespace layoutcheck {

// The command line of pathlet-layout-check.
struct LayoutCheckOptions {
  // How the faults name the case; empty: the trace's file name, the record's screen, "-".
  std::string screen, size, theme;
  std::vector<std::string> traces;
  bool help = false;

  bool operator==(const LayoutCheckOptions&) const = default;

  // Reads argv[1..]; on a bad command line returns none and sets error (one line).
  static std::optional<LayoutCheckOptions> Parse(const std::vector<std::string>& args,
                                                 std::string& error);
  static std::string Usage();  // the --help text
};

}  // namespace layoutcheck
