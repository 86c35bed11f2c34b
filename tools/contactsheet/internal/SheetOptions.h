#pragma once

#include <optional>
#include <string>
#include <vector>

namespace contactsheet {

// One picture of the sheet: a PNG file and the name written under it.
struct SheetInput {
  std::string path, label;
  bool operator==(const SheetInput&) const = default;
};

// The command line of pathlet-contact-sheet.
struct SheetOptions {
  std::string output;
  int columns = 4;
  int width = 240;  // of each thumbnail, in pixels
  std::vector<SheetInput> inputs;
  bool help = false, version = false;

  bool operator==(const SheetOptions&) const = default;

  // Reads argv[1..]; on a bad command line returns none and sets error (one line).
  static std::optional<SheetOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
  static std::string Usage();  // the --help text
};

}  // namespace contactsheet
