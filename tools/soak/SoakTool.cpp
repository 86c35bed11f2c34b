#include "soak/internal/SoakTool.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "flow/PrefsHandler.h"
#include "frontends/cli/Excerpt.h"
#include "frontends/sim/ScratchDirectory.h"
#include "frontends/sim/ScriptRunner.h"
#include "platform/analytics/AnalyticsDelivery.h"
#include "platform/core/Runtime.h"
#include "platform/core/SettingsFile.h"
#include "soak/internal/ResidentMemory.h"
#include "soak/internal/SoakChecks.h"
#include "soak/internal/SoakOptions.h"

namespace soak {
namespace {

constexpr const char* Program = "pathlet-soak";
// A run that ends before this many levels takes no base reading.
constexpr int LevelsBeforeMemoryBase = 100;

// The checks count from a fresh install, so a directory given must hold nothing yet. The game's
// log is switched on (it is off by default), so that its error lines can be counted.
bool PrepareDataDirectory(const std::filesystem::path& directory, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  const std::string quoted = "'" + commandline::Excerpt(directory.string()) + "'";
  if (ec || !std::filesystem::is_directory(directory, ec)) {
    err << Program << ": cannot make the data directory " << quoted << "\n";
    return false;
  }
  // With an error code, is_empty returns false on failure, so a directory that cannot be read is
  // turned down here as well.
  if (!std::filesystem::is_empty(directory, ec)) {
    err << Program << ": the data directory " << quoted
        << " is not empty (the checks count from a fresh install)\n";
    return false;
  }
  // Written only after the emptiness test, which the file itself would fail, and before Play
  // starts the game.
  std::ofstream settings(directory / engine::SettingsFile::FileName, std::ios::trunc);
  settings << "{\"showLogs\": true}\n";
  // A failed open or write leaves the stream in a failed state, so this one test covers both as
  // well as the flush.
  if (!settings.flush()) {
    err << Program << ": cannot write the settings file in " << quoted << "\n";
    return false;
  }
  return true;
}

bool OutboxFull() {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime && runtime->Extension<engine::AnalyticsDelivery>().outbox().Waiting() >=
                        engine::AnalyticsOutbox::MaxEvents;
}

// Needs the game's runtime to be current, so Play calls it before the runner goes out of scope.
// Without a runtime the stored figures keep their initial values.
void ReadStore(SoakFigures& figures) {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return;
  using Tavro::Pathlet::PrefsHandler;
  figures.storedLevelNumber = runtime->store().GetInt(PrefsHandler::CurrentLevelNumber);
  figures.storedDrawing = runtime->store().GetInt(PrefsHandler::CurrentLevel);
}

// Plays the levels and measures; the runner lives only as long as the recorder that hears it.
SoakFigures Play(const SoakOptions& options, const std::filesystem::path& dataDirectory) {
  SoakFigures figures;
  figures.levelsAsked = options.levels;
  figures.seed = options.seed;
  figures.memoryChecked = ResidentSetIsMeaningful;
  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();

  SoakRecorder recorder;
  sim::AppProcess::Config config;
  config.dataDirectory = dataDirectory;
  config.seed = options.seed;
  // The game's own pace: a frame hands its values to the store's writer and goes on.
  config.waitsForWrites = false;
  figures.fps = config.fps;
  sim::ScriptRunner runner(config, dataDirectory);
  SoakPlayer player(runner, recorder, options.seed);
  if (player.Start())
    while (player.played().levels < options.levels && player.PlayLevel()) {
      if (player.played().levels == LevelsBeforeMemoryBase && !figures.residentAfter100)
        figures.residentAfter100 = ResidentBytes();
      if (!figures.residentOutboxFull && OutboxFull()) {
        figures.residentOutboxFull = ResidentBytes();
        figures.outboxFullAtLevel = player.played().levels;
      }
    }
  figures.residentAtEnd = ResidentBytes();
  ReadStore(figures);

  figures.frames = runner.framesRun();
  figures.played = player.played();
  figures.game = recorder.tally();
  figures.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  figures.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  RunChecks(figures, player.stopped(), player.counterMismatch());
  return figures;
}

}  // namespace

int RunSoak(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::optional<SoakOptions> options = SoakOptions::Parse(args, problem);
  if (!options) {
    err << Program << ": " << problem << "\n";
    return 2;
  }
  if (options->help) {
    out << SoakOptions::Usage();
    return 0;
  }

  // Held at this level so that a scratch directory placed in it outlives Play.
  std::optional<sim::ScratchDirectory> scratch;
  const std::optional<std::filesystem::path> chosen =
      sim::DataDirectoryFor(options->dataDirectory, scratch, Program, err);
  if (!chosen) return 1;
  const std::filesystem::path& dataDirectory = *chosen;
  if (!PrepareDataDirectory(dataDirectory, err)) return 2;

  const SoakFigures figures = Play(*options, dataDirectory);
  figures.Print(out);
  // The figures are already printed by now, so a report that cannot be written loses only the
  // file; the status is 1 even if every check held.
  if (options->report && !figures.WriteJson(options->report->string())) {
    err << Program << ": cannot write the report to '"
        << commandline::Excerpt(options->report->string()) << "'\n";
    return 1;
  }
  return figures.failedChecks.empty() ? 0 : 1;
}

}  // namespace soak
