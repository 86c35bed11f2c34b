#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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

// One event recorded on the main thread, with the end-of-frame commit every ten events (a busy
// frame) and the queue kept short as a working uploader would.
void BM_AnalyticsRecordEvent(benchmark::State& state) {
  BenchDir dir;
  engine::AnalyticsOutbox outbox(dir.path);
  int n = 0;
  for (auto _ : state) {
    outbox.Record("progression", "progression", Body());
    if (++n % 10 == 0) outbox.Commit();
    if (n % 100 == 0) outbox.Delivered(outbox.Peek(100));
  }
}
BENCHMARK(BM_AnalyticsRecordEvent)->Repetitions(5)->ReportAggregatesOnly(true);

// A loopback collector that takes every batch.
class Collector {
 public:
  Collector() {
    server_.Post("/batch",
                 [](const httplib::Request&, httplib::Response& reply) { reply.status = 200; });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~Collector() {
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/batch"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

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
  std::optional<Collector> collector;
  if (state.range(0) == 1) {
    collector.emplace();
    engine::UploadSettings settings;
    settings.collectorUrl = collector->Url();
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
