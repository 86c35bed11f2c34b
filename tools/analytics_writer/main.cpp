// Records analytics events frame after frame while uploading them, until killed; the outbox crash
// test kills it at random moments.
//
// usage: pathlet-analytics-writer DIRECTORY URL RUN
// Frame n records kEventsPerFrame events with the body {"run":R,"frame":n,"i":i}, commits them
// (the end of the frame), then writes "n\n" to standard output.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontends/cli/CommandLine.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsUploader.h"

namespace {

constexpr int kEventsPerFrame = 5;  // as OutboxCrashTest.cpp expects

bool Report(int n) {
  const std::string line = std::to_string(n) + "\n";
  return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

struct Options {
  std::string directory, url;
  int run = 0;
};

// The options, or none with the status to exit with: 0 once the help is printed, 2 for a bad
// line (one line printed). Nothing is written before the line reads.
std::optional<Options> ReadCommandLine(const std::vector<std::string>& args, int& status) {
  CLI::App app{
      "Records analytics events in DIRECTORY frame after frame while uploading them to\n"
      "URL, until killed; the outbox's crash test kills it.",
      "pathlet-analytics-writer"};
  commandline::Prepare(app,
                       "Exit status: 3 when the outbox is not on file, 4 when the report cannot "
                       "be written.");
  Options options;
  app.add_option("DIRECTORY", options.directory, "where the outbox file lives")->required();
  app.add_option("URL", options.url, "the collector's address")->required();
  app.add_option("RUN", options.run, "the run's number, in every event's body")
      ->required()
      ->transform(commandline::WholeNumber(0, 1'000'000));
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
  const int run = options->run;
  engine::AnalyticsOutbox outbox{std::filesystem::path(options->directory)};
  if (!outbox.onFile()) return 3;
  engine::UploadSettings settings;
  settings.collectorUrl = options->url;
  // Uploads every few frames, so kills land before, during and after them.
  settings.interval = std::chrono::milliseconds(3);
  settings.maxRetryDelay = std::chrono::milliseconds(20);
  engine::AnalyticsUploader uploader(outbox, settings);
  // A bounded run: if the parent never kills us, we still end.
  for (int n = 0; n < 20'000; ++n) {
    for (int i = 0; i < kEventsPerFrame; ++i)
      outbox.Record("progression", "frame", {{"run", run}, {"frame", n}, {"i", i}});
    outbox.Commit();
    if (!Report(n)) return 4;
    // About a frame at a thousand frames a second: the uploader keeps up, so the cap never drops.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}
