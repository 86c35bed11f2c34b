#include "contactsheet/internal/SheetOptions.h"

#include <filesystem>

#include <CLI/CLI.hpp>

#include "frontends/cli/CommandLine.h"

namespace contactsheet {
namespace {

// "shot.png:01-loading" -> the file and its label, split at the first colon (the labels are
// written by whoever calls the tool; the paths it is given hold none). No colon: the file's stem.
SheetInput InputOf(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return {text, std::filesystem::path(text).stem().string()};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// One description of the command line serves the parse and the help.
void Describe(CLI::App& app, SheetOptions& o) {
  app.name("pathlet-contact-sheet");
  app.description(
      "Puts PNG pictures side by side on one sheet, each scaled to the same width with its\n"
      "label under it, row after row, and writes the sheet as a PNG.");
  commandline::Prepare(
      app,
      "Exit status: 0 when the sheet is written, 1 when a picture cannot be read or the sheet\n"
      "cannot be written (no sheet is written then), 2 for a bad command line.");
  app.add_option("--columns", o.columns, "pictures in a row")
      ->type_name("N")
      ->transform(commandline::WholeNumber(1, 64));
  app.add_option("--width", o.width, "width of each picture on the sheet, in pixels")
      ->type_name("W")
      ->transform(commandline::WholeNumber(16, 4096));
  app.add_flag("--version", o.version, "print the version and exit");
  // OUT and IN are required but for --version, so Parse checks them.
  app.add_option("OUT", o.output, "the sheet to write (PNG; required)");
  const CLI::Validator namesAFile(
      [](std::string& text) -> std::string {
        return InputOf(text).path.empty() ? "'" + text + "' names no file" : "";
      },
      "");
  app.add_option_function<std::vector<std::string>>(
         "IN",
         [&o](const std::vector<std::string>& texts) {
           for (const std::string& text : texts) o.inputs.push_back(InputOf(text));
         },
         "pictures (PNG) in order, each IN.png:LABEL, the label written\n"
         "under it (without one, the file's name; at least one is required)")
      ->check(namesAFile);
}

}  // namespace

std::string SheetOptions::Usage() {
  return commandline::HelpOf<SheetOptions>(Describe);
}

std::optional<SheetOptions> SheetOptions::Parse(const std::vector<std::string>& args,
                                                std::string& error) {
  std::optional<SheetOptions> options = commandline::ReadInto<SheetOptions>(args, error, Describe);
  if (!options || options->help || options->version) return options;
  if (options->output.empty() || options->inputs.empty()) {
    error = options->output.empty() ? "OUT is required" : "IN is required: at least one picture";
    return std::nullopt;
  }
  return options;
}

}  // namespace contactsheet
