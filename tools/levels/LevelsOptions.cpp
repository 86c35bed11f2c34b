#include "levels/internal/LevelsOptions.h"

#include <CLI/CLI.hpp>

#include "frontends/cli/CommandLine.h"

namespace content {
namespace {

// Shown in the help as the default. It is not stored in inputs, which stay empty when no path is
// given, and the tool then picks the folder.
constexpr const char* DefaultFolder = "resources/Levels";

// One description of the command line serves the parse and the help.
void Describe(CLI::App& app, LevelsOptions& o) {
  app.name("pathlet-levels");
  app.description("Checks, plays, measures and pictures the level drawings.");
  commandline::Prepare(
      app,
      "A folder is also checked whole: exactly 1.json..85.json, no two drawings alike, and the\n"
      "hard list.\n"
      "Exit status: 0 all good, 1 a rule is broken (one line each), 2 bad usage.");
  app.require_subcommand(1);  // exactly one
  // --hard may come before or after the command; the commands pass what they do not know up.
  app.fallthrough();
  commandline::AddPath(app, "--hard", "FILE", o.hard,
                       "the hard list (default: the folder's ../HardLevels.json)");
  CLI::App* check =
      app.add_subcommand("check", "load, play and check each drawing against the design rules");
  // The check and difficulty commands fill the same inputs field, which cannot mix because one run
  // accepts a single command.
  check->add_option("FILE|DIR", o.inputs, "level files and folders of them")
      ->default_str(DefaultFolder);
  CLI::App* difficulty = app.add_subcommand(
      "difficulty",
      "a table of each drawing's difficulty and the rank correlation between drawing number\n"
      "and difficulty");
  difficulty->add_flag("--markdown", o.markdown, "the table in Markdown");
  difficulty->add_option("FILE|DIR", o.inputs, "level files and folders of them")
      ->default_str(DefaultFolder);
  CLI::App* sheet = app.add_subcommand(
      "sheet", "an SVG of every drawing in a grid (and a PNG beside it if rsvg-convert is there)");
  sheet->add_option("OUT.svg", o.sheet, "where the SVG goes")->required();
  // A function takes the value here because inputs is a list while this command wants one folder;
  // assign makes it a list of exactly one.
  sheet
      ->add_option_function<std::string>(
          "DIR", [&o](const std::string& folder) { o.inputs.assign(1, folder); },
          "the folder of drawings")
      ->default_str(DefaultFolder);
}

}  // namespace

std::string LevelsOptions::Usage() {
  return commandline::HelpOf<LevelsOptions>(Describe);
}

std::optional<LevelsOptions> LevelsOptions::Parse(const std::vector<std::string>& args,
                                                  std::string& error) {
  return commandline::ReadInto<LevelsOptions>(
      args, error, Describe, [](const CLI::App& app, LevelsOptions& o) {
        // Taking the front is valid because exactly one command is required.
        o.command = app.get_subcommands().front()->get_name();
      });
}

}  // namespace content
