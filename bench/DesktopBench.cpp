// The desktop's drawing goal: under 2 ms of CPU a frame for the largest drawing at 1080 x 1920.
// Offscreen SDL with the software renderer, so the figure includes rasterising the 2 x 2
// supersampled target and scaling it down; a GPU renderer only has the draw-list part.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "frontends/desktop/DesktopWindow.h"
#include "platform/core/Runtime.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/PathDrawing.h"
#include "scenes/SandboxScene.h"

namespace {

std::string LargeLevel() {
  std::ifstream in(std::string(PATHLET_RESOURCE_DIR) + "/../tests/fixtures/levels/large.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The large drawing with every tube half filled, so tubes and lines are both drawn.
struct Scene {
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<scenes::SandboxScene> sandbox;

  Scene(int width, int height) {
    engine::RuntimeConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    runtime = std::make_unique<engine::Runtime>(config, clock, input);
    sandbox = std::make_unique<scenes::SandboxScene>(*runtime);
    sandbox->LoadLevelText(LargeLevel(), "large.json");
    runtime->RunFrame();
    for (Tavro::Pathlet::PathDrawing* d : sandbox->pathDrawings())
      d->tubeGenerator()->SetClipRange(0, 0.5);
  }
  ~Scene() {
    sandbox.reset();
    runtime.reset();
  }
};

void BM_DrawListOfLargestDrawing(benchmark::State& state) {
  Scene scene(1080, 1920);
  engine::SceneRenderer renderer;
  engine::DrawList list;
  for (auto _ : state) {
    renderer.Build(*scene.runtime, list);
    benchmark::DoNotOptimize(list.commands().data());
  }
}
BENCHMARK(BM_DrawListOfLargestDrawing)->Unit(benchmark::kMillisecond);

void BM_DrawFrameOfLargestDrawing(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    std::unique_ptr<desktop::DesktopWindow> window = desktop::DesktopWindow::Open(1080, 1920);
    if (!window) {
      state.SkipWithError("no offscreen window");
    } else {
      Scene scene(window->drawableWidth(), window->drawableHeight());
      for (auto _ : state) {
        window->Draw(*scene.runtime);
        window->Present();
      }
    }
  }
  SDL_Quit();
}
BENCHMARK(BM_DrawFrameOfLargestDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
