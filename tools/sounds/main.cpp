// pathlet-sounds OUTDIR: writes every game clip as OUTDIR/NAME.wav.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "SoundBank.h"
#include "frontends/cli/CommandLine.h"

namespace {

constexpr const char* Program = "pathlet-sounds";

// The folder to write into, or none when the line asks for the help or the version (printed
// here) or is bad (its one line printed here, status 2).
struct Reading {
  std::filesystem::path dir;
  int status = 0;
};

Reading ReadCommandLine(const std::vector<std::string>& args) {
  CLI::App app{
      "Synthesises the game's sound clips into OUTDIR, one NAME.wav each (16-bit mono\n"
      "44.1 kHz): the same bytes every run.",
      Program};
  commandline::Prepare(app,
                       "Exit status: 0 when every clip is written, 1 when one cannot be, 2 for a\n"
                       "bad command line.");
  std::string dir;
  bool version = false;
  app.add_flag("--version", version, "print the version and exit");
  // Required but for --version, so checked below.
  app.add_option("OUTDIR", dir, "the folder the clips go into, made when missing (required)");
  if (const std::optional<int> exit = commandline::ReadOrExitStatus(app, args, Program))
    return {{}, *exit};
  if (version) {
    std::printf("%s %s\n", Program, PATHLET_VERSION);
    return {};
  }
  if (dir.empty()) {
    std::fprintf(stderr, "%s: OUTDIR is required (usage: %s OUTDIR)\n", Program, Program);
    return {{}, 2};
  }
  return {dir, 0};
}

}  // namespace

int main(int argc, char** argv) {
  const Reading reading = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (reading.dir.empty()) return reading.status;
  const std::filesystem::path& dir = reading.dir;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot make %s: %s\n", Program, dir.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  for (const auto& name : sounds::ClipNames())
    if (!sounds::WriteWav(sounds::Render(name), dir / (name + ".wav"))) return 1;
  return 0;
}
