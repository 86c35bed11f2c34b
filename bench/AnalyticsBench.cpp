#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "BenchServer.h"
#include "platform/analytics/AnalyticsDelivery.h"
#include "platform/analytics/AnalyticsOutbox.h"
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

}  // namespace
