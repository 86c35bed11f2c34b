#include "frontends/desktop/internal/DesktopOptions.h"

#include <array>
#include <utility>

#include <CLI/CLI.hpp>

#include "flow/Variables.h"
#include "frontends/cli/CommandLine.h"

namespace desktop {
namespace {

// DescribeRenderer takes the accepted names, the help label and the chosen value from here, so a
// new choice needs a row and a larger count. A count above the number of rows would leave a null
// name, from which no string can be built.
constexpr std::array<std::pair<const char*, RendererChoice>, 3> Renderers{{
    {"auto", RendererChoice::Auto},
    {"software", RendererChoice::Software},
    {"gpu", RendererChoice::Gpu},
}};

void DescribeModes(CLI::App& app, DesktopOptions& o) {
  CLI::Option* level =
      app.add_option_function<int>(
             "--level", [&o](int n) { o.level = n; }, "the level viewer on drawing N")
          ->type_name("N")
          ->transform(commandline::WholeNumber(1, Variables::TotalLevels));
  CLI::Option* levelFile = commandline::AddPath(app, "--level-file", "PATH", o.levelFile,
                                                "the level viewer on a level file");
  CLI::Option* script = commandline::AddPath(app, "--script", "FILE", o.script,
                                             "play a simulator script in the window");
  // An exclusion in CLI11 works both ways, so these calls cover all three pairs. Without them
  // RunDesktop would quietly prefer the script to a level, and the viewer a file to a number.
  level->excludes(levelFile)->excludes(script);
  levelFile->excludes(script);
}

// The names on the command line are the table's; the label shows them all: auto|software|gpu.
void DescribeRenderer(CLI::App& app, DesktopOptions& o) {
  std::vector<std::string> names;
  std::string label;
  for (const auto& [name, choice] : Renderers) {
    names.emplace_back(name);
    // Reads the name just added, so the append must come first; the label grows as auto,
    // auto|software, auto|software|gpu.
    label += (label.empty() ? "" : "|") + names.back();
  }
  // IsMember refuses unknown names before the callback runs, so its loop finds a match. The empty
  // description keeps the help from listing the names twice, and default_str is only help text:
  // the real default is the initialiser of the renderer field.
  app.add_option_function<std::string>(
         "--renderer",
         [&o](const std::string& name) {
           for (const auto& [known, choice] : Renderers)
             if (name == known) o.renderer = choice;
         },
         "how frames are drawn; auto takes the GPU where there is one")
      ->type_name(label)
      ->check(CLI::IsMember(names).description(""))
      ->default_str("auto");
}

// One description of the command line serves the parse and the help.
void Describe(CLI::App& app, DesktopOptions& o) {
  app.name("pathlet");
  app.description("The game in a window; without a mode, the game from its start.");
  commandline::Prepare(
      app,
      "Keys in the viewer: right/n next, left/p previous, r restart, h hint, escape quit.\n"
      "Exit status: 0 when the game is closed, its --frames have run or the screenshot is\n"
      "written, 2 for a bad command line or an unreadable or malformed script (nothing runs),\n"
      "1 otherwise: no display, a script command that could not be carried out, a screenshot\n"
      "that could not be written.");
  DescribeModes(app, o);
  commandline::AddPath(app, "--screenshot", "FILE", o.screenshot,
                       "write frame --frames as a PNG, then exit (a script that ends\n"
                       "sooner: its last frame)");
  app.add_option("--frames", o.frames,
                 "end after frame N has been drawn: the frame --screenshot\n"
                 "writes (default 1)")
      ->type_name("N")
      ->transform(commandline::WholeNumber(1, 100'000'000));
  commandline::AddPath(app, "--data-dir", "DIR", o.dataDirectory,
                       "where the store lives (default: $XDG_DATA_HOME/pathlet, else\n"
                       "~/.local/share/pathlet)");
  commandline::AddSize(app, "--screen,--size", o.width, o.height, 64, 16384,
                       "window size in points: the phone screen it stands in for");
  commandline::AddDensity(app, o.density);
  DescribeRenderer(app, o);
  app.add_flag("--stats", o.stats,
               "the time from start to the first frame on the screen, and at the\n"
               "end the frames run and wall time, to standard error");
  app.add_flag("--version", o.version, "print the version and exit");
}

}  // namespace

std::string DesktopOptions::Usage() {
  return commandline::HelpOf<DesktopOptions>(Describe);
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  return commandline::ReadInto<DesktopOptions>(args, error, Describe);
}

}  // namespace desktop
