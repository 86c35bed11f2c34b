// The desktop's drawing goal: under 2 ms of CPU a frame for the largest drawing at 1080 x 1920.
// Offscreen SDL, so frames are painted in software (cairo) and the figure is all of a frame's
// CPU: the draw list, rasterising, and the copy of the kept background layer. CPU time is the
// whole process's, so work on other threads would count too.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "frontends/desktop/internal/DesktopWindow.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/PathDrawing.h"
#include "scenes/AppConfig.h"
#include "scenes/SandboxScene.h"

namespace {

std::string LargeLevel() {
  std::ifstream in(scenes::AppResourceDirectory() / ".." / "tests" / "fixtures" / "levels" /
                   "large.json");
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
    engine::RuntimeConfig config = scenes::AppRuntimeConfig();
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
  std::size_t vertices = 0;
  for (const engine::DrawList::Triangles& batch : list.triangles())
    vertices += batch.vertices.size();
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_DrawListOfLargestDrawing)->Unit(benchmark::kMillisecond);

// Opens an offscreen window of 1080 x 1920 with the large drawing and runs `frame` on it per
// iteration before drawing and presenting.
template <class Frame>
void DrawFrames(benchmark::State& state, Frame frame) {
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
      int i = 0;
      for (auto _ : state) {
        frame(scene, i++);
        window->Draw(*scene.runtime);
        window->Present();
      }
      state.SetLabel(window->rendererName());
    }
  }
  SDL_Quit();
}

// A frame while a finger traces: every tube's fill moves, the background lines stay.
void BM_DrawFrameOfLargestDrawing(benchmark::State& state) {
  DrawFrames(state, [](Scene& scene, int i) {
    double to = 0.3 + 0.01 * (i % 40);
    for (Tavro::Pathlet::PathDrawing* d : scene.sandbox->pathDrawings())
      d->tubeGenerator()->SetClipRange(0, to);
  });
}
BENCHMARK(BM_DrawFrameOfLargestDrawing)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A frame painted from nothing: the background colour changes every frame, so nothing of the
// last frame can be kept (the first frame of a level, a theme change).
void BM_DrawFrameOfLargestDrawingFromScratch(benchmark::State& state) {
  DrawFrames(state, [](Scene&, int i) {
    if (engine::Camera* camera = engine::Camera::main())
      camera->backgroundColor =
          i % 2 ? engine::Color{0.1f, 0.1f, 0.2f, 1} : engine::Color{0.1f, 0.1f, 0.21f, 1};
  });
}
BENCHMARK(BM_DrawFrameOfLargestDrawingFromScratch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
