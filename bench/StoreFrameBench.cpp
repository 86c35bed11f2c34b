// A frame that sets one stored value, on an ordinary disk (a folder under /var/tmp, never tmpfs,
// where fsync costs nothing): the frame's end as the runtime runs it (FlushWhenDue, which hands
// the values to the store's writer thread) against a frame that waits for the file (Flush, as
// every frame did before the thread). The goal is a median and a 99th percentile under 0.5 ms.
// Each frame is timed alone; the counters are in microseconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Store.h"

namespace {

// A folder on the disk, not in memory: /var/tmp survives reboots, so it is never a tmpfs.
class DiskFolder {
 public:
  DiskFolder()
      : path_(std::filesystem::path("/var/tmp") /
              ("pathlet-store-bench-" + std::to_string(::getpid()))) {}
  ~DiskFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

double Percentile(std::vector<double> times, double share) {
  if (times.empty()) return 0;
  const auto at = static_cast<size_t>(share * static_cast<double>(times.size() - 1));
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(at), times.end());
  return times[at];
}

// The game keeps a few dozen values; each frame changes one.
void StoreFrame(benchmark::State& state, bool waitsForTheDisk) {
  DiskFolder folder;
  engine::KeyValueStore store(folder.path(), "pathlet");
  store.Open();
  for (int i = 0; i < 40; ++i) store.SetInt("key" + std::to_string(i), i);
  store.Flush();
  std::vector<double> frames;
  int32_t value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store.SetInt("CurrentLevelNumber", ++value);
    const bool ok = waitsForTheDisk ? store.Flush() : store.FlushWhenDue(value / 60.0);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  store.Flush();
  state.counters["median_us"] = 1000 * Percentile(frames, 0.5);
  state.counters["p99_us"] = 1000 * Percentile(frames, 0.99);
  state.counters["max_us"] = 1000 * Percentile(frames, 1.0);
}

void BM_StoreFrameHandsOver(benchmark::State& state) {
  StoreFrame(state, false);
}
void BM_StoreFrameWaitsForTheDisk(benchmark::State& state) {
  StoreFrame(state, true);
}

}  // namespace

BENCHMARK(BM_StoreFrameHandsOver)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreFrameWaitsForTheDisk)->Iterations(500)->Unit(benchmark::kMillisecond);
