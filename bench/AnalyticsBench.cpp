#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "BenchServer.h"
#include "platform/analytics/AnalyticsDelivery.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/Sqlite.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"

namespace {

namespace fs = std::filesystem;

// A data directory of the benchmark's own on the real disk, removed afterwards.
struct BenchDir {
  BenchDir() : path(fs::temp_directory_path() / ("pathlet-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

const nlohmann::json& Body() {
  static const nlohmann::json body = {
      {"status", "Complete"}, {"progression", "Level_0012"}, {"mode", 1}};
  return body;
}

// One event recorded on the main thread, where the game calls it: the row goes into the frame's
// open transaction. The end-of-frame commit, once a frame however many events it holds, is timed
// apart (BM_AnalyticsCommit) and in the frame below; the queue is kept short as a working
// uploader would.
void BM_AnalyticsRecordEvent(benchmark::State& state) {
  BenchDir dir;
  engine::AnalyticsOutbox outbox(dir.path);
  int n = 0;
  for (auto _ : state) {
    outbox.Record("progression", "progression", Body());
    if (++n % 10 == 0) {
      state.PauseTiming();
      outbox.Commit();
      if (n % 100 == 0) outbox.Delivered(outbox.Peek(100));
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AnalyticsRecordEvent)->Repetitions(5)->ReportAggregatesOnly(true);

// The end-of-frame commit of a frame that recorded three events.
void BM_AnalyticsCommit(benchmark::State& state) {
  BenchDir dir;
  engine::AnalyticsOutbox outbox(dir.path);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 3; ++i) outbox.Record("progression", "progression", Body());
    if (++n % 30 == 0) outbox.Delivered(outbox.Peek(100));
    state.ResumeTiming();
    outbox.Commit();
  }
}
BENCHMARK(BM_AnalyticsCommit)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame that records three events, with the uploader idle for want of an address (0) and with
// uploads going on all the time on its thread (1): what a running upload costs the frame.
void BM_AnalyticsFrame(benchmark::State& state) {
  BenchDir dir;
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::RuntimeConfig config;
  config.appName = "pathlet";
  config.dataDirectory = dir.path;
  engine::Runtime rt(config, clock, input);
  engine::AnalyticsDelivery& delivery = rt.Extension<engine::AnalyticsDelivery>();
  std::optional<BenchServer> collector;
  if (state.range(0) == 1) {
    // A collector that takes every batch.
    collector.emplace([](httplib::Server& server) {
      server.Post("/batch",
                  [](const httplib::Request&, httplib::Response& reply) { reply.status = 200; });
    });
    engine::UploadSettings settings;
    settings.collectorUrl = collector->Url("/batch");
    settings.interval = std::chrono::milliseconds(1);
    delivery.StartUploads(settings);
  }
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) delivery.Record("app", "level_start", Body());
    rt.RunFrame();
  }
  rt.Quit();
}
BENCHMARK(BM_AnalyticsFrame)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

// An outbox file of `rows` events of about 1 KB each, as a run of the game without a collector
// for years (or a tampered file) would leave, made once per size with one bulk transaction and
// no journal. Removed at exit.
struct LargeOutbox {
  explicit LargeOutbox(int rows)
      : file(fs::temp_directory_path() /
             ("pathlet-bench-outbox-" + std::to_string(::getpid()) + "-" + std::to_string(rows))) {
    fs::remove(file);
    std::string error;
    engine::SqliteDb db = engine::OpenSqlite(file, true, error);
    engine::ExecSql(db.get(),
                    "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                    "CREATE TABLE events(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                    " service TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL);"
                    "BEGIN;",
                    error);
    engine::SqliteStatement insert = engine::PrepareSql(
        db.get(), "INSERT INTO events(service, name, body) VALUES('app', 'tick', ?1)", error);
    const std::string body = "{\"text\":\"" + std::string(990, 't') + "\"}";
    for (int i = 0; i < rows; ++i) {
      engine::BindText(insert.get(), 1, body);
      engine::StepDone(db.get(), insert.get(), error);
    }
    engine::ExecSql(db.get(), "COMMIT", error);
  }
  ~LargeOutbox() {
    std::error_code ec;
    fs::remove(file, ec);
  }
  fs::path file;
};

// The peak resident set since the last reset, in bytes: the kernel's high-water mark, set back
// to the current size by writing 5 to clear_refs, so one open's peak is seen apart from the
// benchmarks before it.
void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}
double PeakResidentMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Opening an outbox the game finds in its data folder: 200,000 rows (205 MB, over the size
// bound: moved aside unread), 58,000 rows (60 MB: the newest 10,000 read, a page at a time, the
// rest deleted unread and counted) and 10,000. Each round opens a fresh copy of the file.
void BM_AnalyticsOpenLargeOutbox(benchmark::State& state) {
  static std::map<int, std::unique_ptr<LargeOutbox>> made;
  // The suite's run of every benchmark spares the disk: a hundredth of the rows.
  const bool smoke = std::getenv("PATHLET_BENCH_SMOKE") != nullptr;
  const int rows = static_cast<int>(state.range(0)) / (smoke ? 100 : 1);
  std::unique_ptr<LargeOutbox>& source = made[rows];
  if (!source) source = std::make_unique<LargeOutbox>(rows);
  BenchDir dir;
  const fs::path file = dir.path / engine::AnalyticsOutbox::FileName;
  double peak = 0, growth = 0;
  std::size_t waiting = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    fs::copy_file(source->file, file);
    ResetPeakResident();
    const double before = ResidentMegabytes();
    state.ResumeTiming();
    {
      engine::AnalyticsOutbox outbox(dir.path);
      waiting = outbox.Waiting();
      benchmark::DoNotOptimize(waiting);
    }
    state.PauseTiming();
    peak = std::max(peak, PeakResidentMegabytes());
    growth = std::max(growth, PeakResidentMegabytes() - before);
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(source->file)) / 1e6;
  state.counters["peak_rss_MB"] = peak;     // the whole benchmark process's
  state.counters["open_peak_MB"] = growth;  // over what it held before this open
  state.counters["waiting"] = static_cast<double>(waiting);
}
BENCHMARK(BM_AnalyticsOpenLargeOutbox)
    ->Arg(200'000)
    ->Arg(58'000)
    ->Arg(10'000)  // the cap's worth: no deletion, only the reading
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
