#include "layoutcheck/command/internal/LayoutCheckOptions.h"

#include <CLI/CLI.hpp>

#include "frontends/cli/CommandLine.h"

namespace layoutcheck {
namespace {

// One description of the command line serves the parse and the help.
void Describe(CLI::App& app, LayoutCheckOptions& o) {
  app.name("pathlet-layout-check");
  app.description(
      "Checks the layout records of simulator traces (each line whose k is \"layout\") by the\n"
      "game's layout rules: texts inside their boxes and readable, touch targets big enough,\n"
      "apart and uncovered, everything on the screen and in its safe area, the drawing's lines\n"
      "visible and the finished drawing uncovered. Prints one line a fault.");
  commandline::Prepare(
      app,
      "Exit status: 0 when no record has a fault, 1 when one has (or a trace holds no layout\n"
      "record), 2 for a bad command line or a trace that cannot be read.");
  app.add_option("--screen", o.screen,
                 "the screen's name in the faults (default: the trace's file name, with the\n"
                 "record's line when the trace holds more than one)")
      ->type_name("NAME");
  app.add_option("--size", o.size,
                 "the phone size's label in the faults (default: the record's screen,\n"
                 "WxH@DENSITY, as 360x640@3)")
      ->type_name("LABEL");
  app.add_option("--theme", o.theme, "the theme's name in the faults (default: -)")
      ->type_name("NAME");
  app.add_option("TRACE", o.traces, "simulator traces (JSON lines)")->required()->default_str("");
}

}  // namespace

std::string LayoutCheckOptions::Usage() {
  return commandline::HelpOf<LayoutCheckOptions>(Describe);
}

std::optional<LayoutCheckOptions> LayoutCheckOptions::Parse(const std::vector<std::string>& args,
                                                            std::string& error) {
  return commandline::ReadInto<LayoutCheckOptions>(args, error, Describe);
}

}  // namespace layoutcheck
