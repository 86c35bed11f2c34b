#include "soak/internal/SoakOptions.h"

#include <limits>

#include <CLI/CLI.hpp>

#include "frontends/cli/CommandLine.h"

namespace soak {
namespace {

// One description of the command line serves the parse and the help.
void Describe(CLI::App& app, SoakOptions& o) {
  app.name("pathlet-soak");
  app.description(
      "Plays many levels of the game through the headless simulator, with random failures,\n"
      "hints, skips, missing ads, pauses, theme changes and relaunches, and checks that nothing\n"
      "goes wrong: no error, stored counters that match what was played, flat memory.");
  commandline::Prepare(
      app,
      "Exit status: 0 when every check holds, 1 when one fails (each is one line),\n"
      "2 for a bad command line.");
  // The option is bound to the field by reference, so o has to outlive the parse. The range starts
  // at 1, which rules out a soak of no levels.
  app.add_option("--levels", o.levels, "levels to play")
      ->type_name("N")
      ->transform(commandline::WholeNumber(1, 10'000'000));
  // The upper bound is the largest value the seed field can hold, 4,294,967,295, so an accepted
  // number is stored without wrapping.
  app.add_option("--seed", o.seed, "seed of the soak's choices and of the game's generator")
      ->type_name("N")
      ->transform(commandline::WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
  commandline::AddPath(
      app, "--data-dir", "DIR", o.dataDirectory,
      "where the store lives; a new or empty directory, since the checks count\n"
      "from a fresh install (default: a new temporary directory, removed at exit)");
  commandline::AddPath(app, "--report", "FILE", o.report, "also write the figures there as JSON");
}

}  // namespace

std::string SoakOptions::Usage() {
  return commandline::HelpOf<SoakOptions>(Describe);
}

std::optional<SoakOptions> SoakOptions::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
  return commandline::ReadInto<SoakOptions>(args, error, Describe);
}

}  // namespace soak
