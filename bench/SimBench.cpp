// The simulator's speed goal: at least 2,000 times real time. One iteration is a whole run of
// pathlet-sim in-process (scratch data directory, level file read, trace written to memory): a
// 30-segment drawing traced by trace-solution, then a minute of game time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/sim/SimMain.h"

namespace {

// A snake through a 5 x 7 grid of junctions: 31 junctions, 30 segments, each bowed by one
// via point, solved by walking it from the first junction to the last.
std::string Serpentine() {
  const float xs[] = {-4, -2, 0, 2, 4};
  std::vector<std::pair<float, float>> junctions;
  for (int row = 0; junctions.size() < 31; ++row)
    for (int i = 0; i < 5 && junctions.size() < 31; ++i)
      junctions.emplace_back(xs[row % 2 ? 4 - i : i], -4.5f + 1.55f * static_cast<float>(row));
  std::ostringstream text;
  text << "{\"title\": \"Serpentine\", \"junctions\": [";
  for (size_t i = 0; i < junctions.size(); ++i)
    text << (i ? ", " : "") << "[" << junctions[i].first << ", " << junctions[i].second << "]";
  text << "], \"segments\": [";
  for (size_t i = 0; i + 1 < junctions.size(); ++i) {
    auto [x0, y0] = junctions[i];
    auto [x1, y1] = junctions[i + 1];
    const bool across = y0 == y1;
    const float vx = (x0 + x1) / 2 + (across ? 0 : 0.3f);
    const float vy = (y0 + y1) / 2 + (across ? 0.35f : 0);
    text << (i ? ", " : "") << "{\"from\": " << i << ", \"to\": " << i + 1 << ", \"via\": [[" << vx
         << ", " << vy << "]]}";
  }
  text << "], \"solution\": [";
  for (size_t i = 0; i + 1 < junctions.size(); ++i)
    text << (i ? ", " : "") << "[" << i << ", \"from\"]";
  text << "]}";
  return text.str();
}

void BM_SimTraceThirtySegmentsThenWaitAMinute(benchmark::State& state) {
  const std::filesystem::path level = std::filesystem::temp_directory_path() /
                                      ("pathlet-simbench-" + std::to_string(::getpid()) + ".json");
  { std::ofstream(level) << Serpentine(); }
  const std::string script = "level-file " + level.string() + "\ntrace-solution\nwait 60\ndump\n";

  std::size_t traceBytes = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = sim::RunSimulator({"-"}, in, out, err);
    const std::string trace = out.str();
    if (status != 0 || trace.find("\"onPathCompleted\",\"payload\":true") == std::string::npos) {
      state.SkipWithError(("the run did not win the level: " + err.str()).c_str());
      break;
    }
    traceBytes = trace.size();
    // The last record is the dump: its t is the game time the run covered.
    const size_t stamp = trace.rfind("\"t\":");
    gameSeconds = std::stod(trace.substr(stamp + 4));
  }
  std::filesystem::remove(level);
  state.counters["game_seconds"] = gameSeconds;
  state.counters["x_real_time"] = benchmark::Counter(
      gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["trace_bytes"] = static_cast<double>(traceBytes);
}
BENCHMARK(BM_SimTraceThirtySegmentsThenWaitAMinute)->Unit(benchmark::kMillisecond);

}  // namespace
