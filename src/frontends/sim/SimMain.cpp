#include "frontends/sim/SimMain.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "frontends/cli/Excerpt.h"
#include "frontends/cli/ScreenDensity.h"
#include "frontends/sim/ScratchDirectory.h"
#include "frontends/sim/ScriptRunner.h"
#include "frontends/sim/ScriptSource.h"
#include "frontends/sim/internal/SimOptions.h"
#include "frontends/sim/internal/TraceWriter.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace sim {
namespace {

constexpr const char* Program = "pathlet-sim";

// Routes the engine log and the trace to the writer while it lives; the game's log lines reach
// the trace instead of standard error.
class TraceSession {
 public:
  explicit TraceSession(TraceWriter& writer)
      : logWasEnabled_(engine::Log::IsEnabled()), stderrWasMuted_(engine::Log::IsStderrMuted()) {
    engine::Log::SetStderrMuted(true);
    // A failure written in an earlier run of this process would otherwise be missing here.
    engine::Log::ResetFailures();
    engine::Trace::SetSink(&writer);
    logToken_ = engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
      engine::Trace::Emit("log", {{"level", level == engine::LogLevel::Error ? "error" : "info"},
                                  {"text", std::string(text)}});
    });
  }
  // Stops tracing; what the game does after this (tearing down) is not traced.
  void End() {
    if (ended_) return;
    ended_ = true;
    engine::Log::RemoveSink(logToken_);
    engine::Trace::SetSink(nullptr);
  }
  ~TraceSession() {
    End();
    engine::Log::SetEnabled(logWasEnabled_);
    engine::Log::SetStderrMuted(stderrWasMuted_);
  }
  TraceSession(const TraceSession&) = delete;
  TraceSession& operator=(const TraceSession&) = delete;

 private:
  bool logWasEnabled_;
  bool stderrWasMuted_;
  int logToken_ = 0;
  bool ended_ = false;
};

}  // namespace

int RunSimulator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  std::string problem;
  std::optional<SimOptions> options = SimOptions::Parse(args, problem);
  if (!options) {
    err << Program << ": " << problem << "\n";
    return 2;
  }
  if (options->help) {
    out << SimOptions::Usage();
    return 0;
  }
  if (options->version) {
    out << Program << " " << PATHLET_VERSION << "\n";
    return 0;
  }

  // The whole script is read and checked before anything runs.
  const bool fromStdin = options->script == "-";
  std::optional<Script> script = ReadScript(options->script, in, Program, err);
  if (!script) return 2;

  std::ofstream traceFile;
  if (options->traceFile) {
    traceFile.open(*options->traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err << Program << ": cannot write the trace to '"
          << commandline::Excerpt(options->traceFile->string()) << "'\n";
      return 2;
    }
  }
  std::ostream& traceOut = options->traceFile ? traceFile : out;
  TraceWriter writer(traceOut);

  std::optional<ScratchDirectory> scratch;
  const std::optional<std::filesystem::path> chosen =
      DataDirectoryFor(options->dataDirectory, scratch, Program, err);
  if (!chosen) return 1;
  const std::filesystem::path& dataDirectory = *chosen;

  AppProcess::Config config;
  config.dataDirectory = dataDirectory;
  config.seed = options->seed;
  config.fps = options->fps;
  config.screenWidth = options->screenWidth;
  config.screenHeight = options->screenHeight;
  config.dpi = commandline::DpiOfDensity(options->Density());
  const std::filesystem::path scriptDirectory =
      fromStdin ? std::filesystem::path(".") : std::filesystem::path(options->script).parent_path();

  int status = 0;
  std::int64_t frames = 0;
  const auto started = std::chrono::steady_clock::now();
  {
    TraceSession session(writer);
    auto runner = std::make_unique<ScriptRunner>(config, scriptDirectory);
    status = runner->Run(*script);
    frames = runner->framesRun();
    if (status != 0) err << Program << ": " << runner->failure() << "\n";
    session.End();
    runner.reset();  // the game's teardown, untraced
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  writer.Flush();
  if (!traceOut) {
    err << Program << ": writing the trace failed\n";
    if (status == 0) status = 1;
  }

  if (options->stats) {
    const double gameSeconds = static_cast<double>(frames) / options->fps;
    err << Program << ": " << frames << " frames (" << gameSeconds << " s of game time) in "
        << seconds * 1000 << " ms: " << (seconds > 0 ? frames / seconds : 0) << " frames/s, "
        << (seconds > 0 ? gameSeconds / seconds : 0) << "x real time\n";
  }
  return status;
}

}  // namespace sim
