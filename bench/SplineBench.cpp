#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/TubeGenerator.h"

namespace {

using engine::Vec3;

// Eight points, seven pieces: a zigzag about the size of a level segment on screen.
std::vector<Vec3> SevenPieces() {
  return {{-3, -2}, {-2, 1}, {-1, -1}, {0, 2}, {1, -2}, {2, 1}, {3, -1}, {4, 2}};
}

// Targets spread over and around the curve, cycled so no branch is learnt by heart.
std::vector<Vec3> Targets() {
  std::vector<Vec3> out;
  std::uint32_t x = 12345;
  auto next = [&] {
    x = x * 1664525u + 1013904223u;
    return static_cast<float>(x >> 8) / 16777216.f;
  };
  for (int i = 0; i < 1024; ++i) out.push_back({-5 + 11 * next(), -4 + 8 * next()});
  return out;
}

void ProjectLoop(benchmark::State& state, const engine::Spline& s,
                 const std::vector<Vec3>& targets) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Project(targets[i]));
    i = (i + 1) & 1023;
  }
}

void BM_SplineProject(benchmark::State& state) {
  engine::Spline s(SevenPieces());
  ProjectLoop(state, s, Targets());
}
BENCHMARK(BM_SplineProject);

// The usual case while tracing: the finger close to the segment.
void BM_SplineProjectNear(benchmark::State& state) {
  engine::Spline s(SevenPieces());
  std::vector<Vec3> targets = Targets();
  for (Vec3& t : targets) t = s.Evaluate((t.x + 5) / 11) + Vec3{0.1f * t.y / 4, 0.1f};
  ProjectLoop(state, s, targets);
}
BENCHMARK(BM_SplineProjectNear);

void BM_SplineEvaluate(benchmark::State& state) {
  engine::Spline s(SevenPieces());
  double f = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Evaluate(f));
    f += 0.0137;
    if (f > 1) f -= 1;
  }
}
BENCHMARK(BM_SplineEvaluate);

void BM_SplineLength(benchmark::State& state) {
  engine::Spline s(SevenPieces());
  double f = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Length(0.1, f));
    f += 0.0137;
    if (f > 1) f -= 1;
  }
}
BENCHMARK(BM_SplineLength);

void BM_SplineSetPoints(benchmark::State& state) {
  engine::Spline s;
  for (auto _ : state) {
    s.SetPoints(SevenPieces());
    benchmark::DoNotOptimize(s.Length());
  }
}
BENCHMARK(BM_SplineSetPoints);

// The fill tube as the tracer drives it: the clip end moves every frame, so every read rebuilds.
void BM_TubeRebuild(benchmark::State& state) {
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);
  engine::GameObject& go = rt.CreateObject("Segment");
  auto& computer = go.AddComponent<engine::SplineComputer>();
  computer.SetPoints({{0, 0}, {1.5f, 1}, {3, 0.5f}, {4, 2}});  // a typical segment, ~5 units
  auto& tube = go.AddComponent<engine::TubeGenerator>();
  double to = 0.5;
  for (auto _ : state) {
    to = to > 0.99 ? 0.5 : to + 0.001;
    tube.SetClipRange(0, to);
    benchmark::DoNotOptimize(tube.mesh().vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(tube.mesh().vertices.size());
}
BENCHMARK(BM_TubeRebuild);

}  // namespace
