// Writes the store frame after frame until killed; the crash test kills it at random moments.
//
// usage: pathlet-store-writer DIRECTORY [--frame-end]
// Frame n sets every key to a value derived from n (see StoreCrashTest.cpp), flushes, then writes
// "n\n" to standard output. With --frame-end it hands the frame to the writer thread as the
// runtime's frame end does (FlushWhenDue) and reports it without waiting, so that kills land
// while the thread writes and newer frames replace ones not yet started. It resumes from the frame
// found in the store, so successive runs over one directory keep one unbroken history.

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontends/cli/CommandLine.h"
#include "platform/core/Store.h"

namespace {

constexpr int kPaddingKeys = 40;  // makes each write long enough to be cut part-way

void SetFrame(engine::KeyValueStore& store, int32_t n) {
  store.SetInt("frame", n);
  store.SetInt("a", n * 3);
  store.SetInt("k" + std::to_string(n % 7), n);
  store.SetInt("odd \"key\"\n=", -n);
  for (int i = 0; i < kPaddingKeys; ++i) store.SetInt("pad" + std::to_string(i), n * 41 + i);
}

bool Report(int32_t n) {
  const std::string line = std::to_string(n) + "\n";
  return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

struct Options {
  std::string directory;
  bool frameEnd = false;
};

// The options, or none with the status to exit with: 0 once the help is printed, 2 for a bad
// line (one line printed). Nothing is written before the line reads.
std::optional<Options> ReadCommandLine(const std::vector<std::string>& args, int& status) {
  CLI::App app{
      "Writes the store in DIRECTORY frame after frame until killed, reporting each\n"
      "frame's number once it is written; the store's crash test kills it.",
      "pathlet-store-writer"};
  commandline::Prepare(app, "Exit status: 3 when a write fails, 4 when the report cannot be.");
  Options options;
  app.add_option("DIRECTORY", options.directory, "where the store file lives")->required();
  app.add_flag("--frame-end", options.frameEnd,
               "hand each frame to the writer thread, as the runtime's frame end does");
  if (const std::optional<int> exit = commandline::ReadOrExitStatus(app, args, app.get_name())) {
    status = *exit;
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  const std::optional<Options> options =
      ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), status);
  if (!options) return status;
  const bool frameEnd = options->frameEnd;
  // The game's name, as the crash test opens the file.
  engine::KeyValueStore store{std::filesystem::path(options->directory), "pathlet"};
  store.Open();
  // A bounded run: if the parent never kills us, we still end.
  for (int32_t n = store.GetInt("frame", -1) + 1; n < 1'000'000; ++n) {
    SetFrame(store, n);
    if (!(frameEnd ? store.FlushWhenDue(n) : store.Flush())) return 3;
    if (!Report(n)) return 4;
  }
  return 0;
}
