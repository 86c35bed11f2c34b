// The desktop's drawing goal for the whole game screen: under 2 ms of CPU a frame at 1080 x 1920
// in software (cairo, offscreen SDL) with the HUD and the level-complete panel up. The app is
// driven as the simulator plays it (launch, trace the solution, wait for the panel), so the
// figure grows with the scene: whatever the HUD and its panels come to draw is in it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "frontends/desktop/internal/DesktopWindow.h"
#include "frontends/sim/ScriptRunner.h"
#include "frontends/sim/ScriptSource.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace {

// A returning player (no tutorial) wins the first drawing; three seconds later the panel's
// next button has come up and the win's effects have played out.
constexpr const char* WonLevelScript =
    "set-pref IsAlreadyLaunched 1\nlaunch\nwait 3\ntrace-solution\nwait 3\n";

// The app after WonLevelScript in an offscreen window, in a scratch data directory.
class WonLevel {
 public:
  explicit WonLevel(benchmark::State& state)
      : data_(std::filesystem::temp_directory_path() /
              ("pathlet-gameplaybench-" + std::to_string(::getpid()))) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    window_ = desktop::DesktopWindow::Open(1080, 1920);
    if (!window_) {
      state.SkipWithError("no offscreen window");
      return;
    }
    std::istringstream text(WonLevelScript);
    std::ostringstream err;
    std::optional<sim::Script> script = sim::ReadScript("-", text, "bench", err);
    sim::AppProcess::Config config;
    config.dataDirectory = data_;
    config.screenWidth = window_->drawableWidth();
    config.screenHeight = window_->drawableHeight();
    runner_ = std::make_unique<sim::ScriptRunner>(config, data_);
    if (!script || runner_->Run(*script) != 0 || !engine::Runtime::CurrentOrNull()) {
      state.SkipWithError(("the script did not run: " + err.str() + runner_->failure()).c_str());
      return;
    }
    runtime_ = engine::Runtime::CurrentOrNull();
  }
  ~WonLevel() {
    runner_.reset();
    window_.reset();
    SDL_Quit();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  WonLevel(const WonLevel&) = delete;
  WonLevel& operator=(const WonLevel&) = delete;

  bool ready() const { return runtime_ != nullptr; }
  engine::Runtime& runtime() { return *runtime_; }
  desktop::DesktopWindow& window() { return *window_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<desktop::DesktopWindow> window_;
  std::unique_ptr<sim::ScriptRunner> runner_;
  engine::Runtime* runtime_ = nullptr;
};

// Per iteration: `before`, one frame of the app, then its drawing as the desktop loop does it.
template <class Before>
void GameplayFrames(benchmark::State& state, Before before) {
  WonLevel app(state);
  if (!app.ready()) return;
  int painted = 0, i = 0;
  for (auto _ : state) {
    before(app, i++);
    app.runtime().RunFrame();
    if (app.window().Draw(app.runtime())) ++painted;
    app.window().Present();
  }
  state.counters["painted"] =
      benchmark::Counter(static_cast<double>(painted) / static_cast<double>(i));
  state.SetLabel(app.window().rendererName());
}

// The panel standing still, as the desktop loop runs it: frames that change nothing are
// neither painted nor presented.
void BM_GameplayFrameWithPanel(benchmark::State& state) {
  GameplayFrames(state, [](WonLevel&, int) {});
}
BENCHMARK(BM_GameplayFrameWithPanel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same frame painted and presented every time (the window uncovered, say): the painter
// starts from its kept layer.
void BM_GameplayFrameWithPanelRepainted(benchmark::State& state) {
  GameplayFrames(state, [](WonLevel& app, int) { app.window().Repaint(); });
}
BENCHMARK(BM_GameplayFrameWithPanelRepainted)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Painted from nothing every time: the background colour changes, so no command of the last
// frame can be kept: every line, tube, HUD element, panel and text is painted.
void BM_GameplayFrameWithPanelFromScratch(benchmark::State& state) {
  GameplayFrames(state, [](WonLevel&, int i) {
    if (engine::Camera* camera = engine::Camera::main())
      camera->backgroundColor =
          i % 2 ? engine::Color{0.1f, 0.1f, 0.2f, 1} : engine::Color{0.1f, 0.1f, 0.21f, 1};
  });
}
BENCHMARK(BM_GameplayFrameWithPanelFromScratch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
