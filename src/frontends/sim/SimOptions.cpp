#include "frontends/sim/internal/SimOptions.h"

#include <limits>

#include <CLI/CLI.hpp>

#include "frontends/cli/CommandLine.h"

namespace sim {
namespace {

// One description of the command line serves the parse and the help.
void Describe(CLI::App& app, SimOptions& o) {
  app.name("pathlet-sim");
  app.description(
      "Runs the game headless, driven by SCRIPT (default: standard input), and writes what\n"
      "happens as JSON lines.");
  commandline::Prepare(
      app,
      "Exit status: 0 at the end of the script, 2 for a malformed command line or an\n"
      "unreadable or malformed script (nothing runs), 1 when a command could not be carried out.");
  app.add_option("SCRIPT", o.script, "the script to run; - is standard input");
  commandline::AddPath(app, "--data-dir", "DIR", o.dataDirectory,
                       "where the store lives; a new directory is a fresh install\n"
                       "(default: a new temporary directory, removed at exit)");
  app.add_option("--seed", o.seed, "seed of the game's random generator")
      ->type_name("N")
      ->transform(commandline::WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
  app.add_option("--fps", o.fps, "simulated frames per second")
      ->type_name("N")
      ->transform(commandline::WholeNumber(1, 1000));
  commandline::AddSize(app, "--screen", o.screenWidth, o.screenHeight, 1, 16384,
                       "screen size in pixels");
  commandline::AddDensity(app, o.density);
  commandline::AddPath(app, "--trace", "FILE", o.traceFile,
                       "where the trace goes (default: standard output)");
  app.add_flag("--stats", o.stats, "frames run and wall time to standard error at the end");
  app.add_flag("--version", o.version, "print the version and exit");
}

}  // namespace

float SimOptions::Density() const {
  return density ? *density : commandline::DefaultDensity(screenWidth);
}

std::string SimOptions::Usage() {
  return commandline::HelpOf<SimOptions>(Describe);
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
  return commandline::ReadInto<SimOptions>(args, error, Describe);
}

}  // namespace sim
