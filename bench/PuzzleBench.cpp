#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/spline/SplineComputer.h"
#include "puzzle/SplineControllerHandler.h"
#include "scenes/LevelTemplate.h"
#include "scenes/SandboxScene.h"

namespace {

// The largest fixture drawing: 20 junctions, 31 curved segments.
std::string LargeLevel() {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" /
                   "fixtures" / "levels" / "large.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One whole frame of the sandbox while the finger is down and moving along a segment: input,
// pointer dispatch, every Update (the tracer's choice, projection and fill), delayed calls,
// routines, tweens and teardown. The finger sweeps back and forth below the auto-complete
// share, so every frame fills and none snaps.
void BM_TracerFrameDuringStroke(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);
  scenes::SandboxScene sandbox(rt);
  if (!sandbox.LoadLevelText(LargeLevel(), "large.json")) {
    state.SkipWithError("large.json refused");
    return;
  }
  rt.RunFrame();
  const auto& spline =
      *sandbox.levelRoot()->Find("Segment 0")->GetComponent<engine::SplineComputer>();
  input.Press(sandbox.ScreenPoint(spline.EvaluatePosition(0.02)));
  rt.RunFrame();
  double f = 0.02, step = 0.01;
  for (auto _ : state) {
    f += step;
    if (f > 0.7 || f < 0.02) step = -step;
    input.Move(sandbox.ScreenPoint(spline.EvaluatePosition(f)));
    rt.RunFrame();
  }
  if (!sandbox.tracer()->isDragStart()) state.SkipWithError("the stroke ended");
}
BENCHMARK(BM_TracerFrameDuringStroke);

// Building the largest fixture from its text (checking, parsing, objects, splines), then
// tearing it down at the end of a frame; with readCurves, the first read of every segment's curve
// comes before the teardown.
void LevelLoadLoop(benchmark::State& state, bool readCurves) {
  engine::LogCapture quiet;
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime rt(engine::RuntimeConfig{}, clock, input);
  const scenes::LevelLook look = scenes::SandboxScene::DarkLook();
  const std::string text = LargeLevel();
  for (auto _ : state) {
    engine::GameObject* root = scenes::BuildLevelFromText(rt, text, "large.json", nullptr, look);
    if (!root) {
      state.SkipWithError("large.json refused");
      return;
    }
    if (readCurves)
      for (const engine::GameObject* child : root->children())
        if (const auto* spline = child->GetComponent<engine::SplineComputer>())
          benchmark::DoNotOptimize(spline->CalculateLength());
    engine::Destroy(*root);
    rt.RunFrame();
  }
}

void BM_LevelLoad(benchmark::State& state) {
  LevelLoadLoop(state, false);
}
BENCHMARK(BM_LevelLoad);

// Splines work out their arc-length tables on the first read, so this is the load plus what its
// first drawn frame pays for the curves.
void BM_LevelLoadAndFirstCurveReads(benchmark::State& state) {
  LevelLoadLoop(state, true);
}
BENCHMARK(BM_LevelLoadAndFirstCurveReads);

}  // namespace
