#pragma once

// The programs' command lines, read by CLI11 with the conventions all three share: a bad command
// line is one line of text for the caller to print (and exit 2), --help is CLI11's own text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/cli/ScreenDensity.h"

// CLI11 itself is included by the files that bind options (and by CommandLine.cpp, which makes
// and parses the apps): it costs seconds a file.
namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace commandline {

// What reading a command line came to.
enum class Reading { Run, Help, Bad };

// Shared settings: a repeated option takes its last value (wrappers append their own), defaults
// show in --help, and the help lays out each option's limits and default in words.
void Prepare(CLI::App& app, const std::string& footer);

// Parses args (argv[1..]) into what app binds. CLI11 reports by throwing; that stops here: a
// help request gives Help, any other ParseError gives Bad with its message, one line, in error.
Reading Read(CLI::App& app, const std::vector<std::string>& args, std::string& error);

// The whole help, every subcommand's options included.
std::string Help(const CLI::App& app);

// Read, for a small program's main: the help goes to standard output (exit status 0), a bad line
// to standard error as "<program>: <problem>" (status 2). None when the line reads and the
// program goes on.
std::optional<int> ReadOrExitStatus(CLI::App& app, const std::vector<std::string>& args,
                                    const std::string& program);

// The help of the app that `describe` builds.
std::string HelpWith(const std::function<void(CLI::App&)>& describe);

// Reads args into the app that `describe` builds; `finish` runs when the line reads (Run). The
// app is made and parsed here, so that an options file instantiates only the options it binds.
Reading ReadWith(const std::vector<std::string>& args, std::string& error,
                 const std::function<void(CLI::App&)>& describe,
                 const std::function<void(const CLI::App&)>& finish);

// The help of an options record as `describe(app, options)` binds it to an app.
template <class Options, class Describe>
std::string HelpOf(Describe describe) {
  Options options;
  return HelpWith([&](CLI::App& app) { describe(app, options); });
}

// Reads args into an options record as `describe` binds it: the options (with `help` set for a
// help request), or none and the one line in error. `finish(app, options)` runs when the line
// reads, for what binding cannot say (which subcommand was given).
template <class Options, class Describe, class Finish>
std::optional<Options> ReadInto(const std::vector<std::string>& args, std::string& error,
                                Describe describe, Finish finish) {
  Options options;
  const Reading reading = ReadWith(
      args, error, [&](CLI::App& app) { describe(app, options); },
      [&](const CLI::App& app) { finish(app, options); });
  switch (reading) {
    case Reading::Run:
      return options;
    case Reading::Help:
      options.help = true;
      return options;
    case Reading::Bad:
      break;
  }
  return std::nullopt;
}
template <class Options, class Describe>
std::optional<Options> ReadInto(const std::vector<std::string>& args, std::string& error,
                                Describe describe) {
  return ReadInto<Options>(args, error, describe, [](const CLI::App&, const Options&) {});
}

// A decimal whole number in [low, high]; use with Option::transform. The text is rewritten in
// canonical decimal because CLI11 itself would read a leading 0 as octal.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high);

// A decimal number (digits, at most one point) in [low, high]; use with Option::check.
CLI::Validator DecimalNumber(double low, double high);

// --name WxH, each side a whole number in [low, high]; the default shown is the current size.
CLI::Option* AddSize(CLI::App& app, const std::string& name, int& width, int& height, int low,
                     int high, const std::string& description);

// --density D: pixels per dp of the screen, a decimal from 0.5 to 8; none when not given.
CLI::Option* AddDensity(CLI::App& app, std::optional<float>& density);

// --name PATH into path; an empty path names nothing and is refused.
CLI::Option* AddPath(CLI::App& app, const std::string& name, const std::string& label,
                     std::optional<std::filesystem::path>& path, const std::string& description);

}  // namespace commandline
