#include "frontends/desktop/internal/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "frontends/desktop/internal/DesktopOptions.h"
#include "frontends/desktop/internal/DesktopServices.h"
#include "frontends/desktop/internal/DesktopWindow.h"
#include "frontends/desktop/internal/LevelFileText.h"
#include "frontends/desktop/internal/RunStats.h"
#include "frontends/desktop/internal/VideoDrivers.h"
#include "frontends/sim/ScriptRunner.h"
#include "frontends/sim/ScriptSource.h"
#include "platform/adnetworks/AdAnswers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/review/SimulatedReview.h"
#include "puzzle/EventManager.h"
#include "scenes/AppConfig.h"
#include "scenes/SandboxScene.h"
#include "scenes/StartScene.h"
#include "shell/CameraScreenResolution.h"

namespace desktop {
namespace {

// Sleeps what is left of a frame of the target rate; vsync paces the rest. One clock reading and
// one sleep to an absolute deadline a frame: on a still screen the wake-up is most of what a
// frame costs. Once the picture has not changed for half a second the frames come at half the
// rate, and at full rate again from the first frame that paints: the game's time still counts
// in real seconds (a frame's delta is its real length, far below the clock's cap), timers and
// tweens come due at most one slow frame late, and the first touch after a still spell is
// taken within a thirtieth of a second.
class FramePacer {
 public:
  static constexpr int StillFramesBeforeSlowing = 30;

  void Wait(int targetFrameRate, bool painted, DesktopWindow& window) {
    const auto now = std::chrono::steady_clock::now();
    stillFrames_ = painted ? 0 : stillFrames_ + 1;
    if (targetFrameRate <= 0 || !last_) {
      last_ = now;
      return;
    }
    const double rate =
        stillFrames_ >= StillFramesBeforeSlowing ? targetFrameRate / 2.0 : targetFrameRate;
    const auto due = *last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(1.0 / rate));
    // A late frame starts the count again rather than hurrying the next ones.
    last_ = std::max(now, due);
    if (due > now) window.SleepUntil(due);
  }

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
  int stillFrames_ = 0;
};

// The camera keeps the fit it chose when it woke; a new window shape needs a new one.
void RefitCamera() {
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* fit = camera->gameObject().GetComponent<CameraScreenResolution>())
      fit->SetCameraOrthoSize();
}

struct Viewer {
  scenes::SandboxScene& scene;
  const DesktopOptions& options;
  int number = 1;
  std::string fileText;

  void Load() {
    if (options.levelFile) {
      std::optional<std::string> text = ReadLevelFileText(*options.levelFile);
      if (!text) return;
      fileText = std::move(*text);
      scene.LoadLevelText(fileText, LevelFileName(*options.levelFile));
    } else {
      scene.LoadLevel(number);
    }
  }
  void Step(int by) {
    if (options.levelFile || number + by < 1) return;
    if (scene.LoadLevel(number + by)) number += by;
  }
  void OnKeys(const std::vector<std::string>& keys, engine::Runtime& runtime) {
    for (const std::string& key : keys) {
      if (key == "right" || key == "n") Step(1);
      if (key == "left" || key == "p") Step(-1);
      if (key == "r") {
        if (options.levelFile)
          scene.LoadLevelText(fileText, LevelFileName(*options.levelFile));
        else
          scene.LoadLevel(number);
      }
      if (key == "h") Tavro::Pathlet::EventManager::InvokeDisplayHint();
      if (key == "escape") runtime.RequestQuit();
    }
  }
};

engine::RuntimeConfig WindowConfig(const DesktopWindow& window, const DesktopOptions& options) {
  engine::RuntimeConfig config = scenes::AppRuntimeConfig();
  config.dataDirectory = scenes::AppDataDirectory(options.dataDirectory);
  config.screenWidth = window.drawableWidth();
  config.screenHeight = window.drawableHeight();
  config.dpi = window.dpi();
  return config;
}

// The frame a run ends after: --frames, or frame 1 for a screenshot; none runs until closed.
std::optional<std::int64_t> LastFrame(const DesktopOptions& options) {
  if (options.frames) return *options.frames;
  if (options.screenshot) return 1;
  return std::nullopt;
}

// The window's one loop: events, a frame, what the keys ask, the picture; a run with a last
// frame stops there (a screenshot run with the picture's status).
//
// A still screen costs little because of what is not done, not because the loop stops: every
// frame is stepped, since components count frame time in their Update (the interstitial
// countdown, the idle prompt, the frame-rate readout) and delayed calls, routines and tweens
// come due on the clock, so the runtime cannot say that a frame will change nothing. What a
// frame that changed nothing skips is its painting and its present (DesktopWindow::Draw): a pass
// over every pixel and a copy of them to the display. It still costs its step and its draw
// list, a few tens of microseconds, and after half a second of them the pacer halves the rate
// (FramePacer). Waiting on the event queue instead would only wake sooner for an event that the
// next frame takes anyway.
int RunLoop(DesktopWindow& window, engine::Runtime& runtime, const DesktopOptions& options,
            RunStats& stats, const std::function<void()>& afterFrame) {
  FramePacer pacer;
  const std::optional<std::int64_t> last = LastFrame(options);
  int status = 0;
  while (!runtime.quitRequested()) {
    if (!window.PumpEvents(runtime)) break;
    if (window.resized()) {
      RefitCamera();
      window.ClearResized();
    }
    runtime.RunFrame();
    afterFrame();
    const bool painted = window.Draw(runtime);
    const bool done = last && runtime.timeState().frame >= *last;
    if (done && options.screenshot) {
      status = window.SaveScreenshot(options.screenshot->string()) ? 0 : 1;
      break;
    }
    stats.Frame(window.Present());
    if (done) break;
    if (!options.screenshot) pacer.Wait(runtime.timeState().targetFrameRate, painted, window);
  }
  runtime.Quit();
  return status;
}

// A screenshot is of a given frame, so its clock must not depend on how fast frames go.
engine::FrameClock& ClockFor(const DesktopOptions& options, engine::RealTimeClock& real,
                             engine::FixedStepClock& fixed) {
  return options.screenshot ? static_cast<engine::FrameClock&>(fixed) : real;
}

int RunViewer(DesktopWindow& window, const DesktopOptions& options, RunStats& stats) {
  engine::RealTimeClock realClock;
  engine::FixedStepClock fixedClock(60);
  engine::Runtime runtime(WindowConfig(window, options), ClockFor(options, realClock, fixedClock),
                          window.input());
  engine::Application::SetTargetFrameRate(60);
  scenes::SandboxScene scene(runtime);
  Viewer viewer{scene, options, options.level.value_or(1), {}};
  viewer.Load();
  return RunLoop(window, runtime, options, stats,
                 [&] { viewer.OnKeys(runtime.inputState().keys, runtime); });
}

// The game from its start scene: the loading screen, then the gameplay scene.
int RunApp(DesktopWindow& window, const DesktopOptions& options, RunStats& stats) {
  engine::RealTimeClock realClock;
  engine::FixedStepClock fixedClock(60);
  engine::Runtime runtime(WindowConfig(window, options), ClockFor(options, realClock, fixedClock),
                          window.input());
  // The ad networks' answers arrive when they arrive, as on a device; a fixed clock (a run that
  // must repeat) waits for them in the frame they are due.
  if (!options.screenshot)
    runtime.Extension<engine::AdAnswers>().SetDelivery(engine::AdAnswers::Delivery::Free);
  // The player answers the store's review sheet on the screen.
  runtime.Extension<engine::SimulatedReview>().SetShowsSheet(true);
  scenes::RegisterAppScenes(runtime);
  runtime.LoadScene(scenes::StartSceneIndex);
  return RunLoop(window, runtime, options, stats, [&] {
    for (const std::string& key : runtime.inputState().keys)
      if (key == "escape") runtime.RequestQuit();
  });
}

int RunScript(DesktopWindow& window, const DesktopOptions& options, const sim::Script& script,
              RunStats& stats) {
  sim::AppProcess::Config config;
  config.dataDirectory = scenes::AppDataDirectory(options.dataDirectory);
  config.screenWidth = window.drawableWidth();
  config.screenHeight = window.drawableHeight();
  config.dpi = window.dpi();
  config.showsReviewSheet = true;  // as in the game's own window

  FramePacer pacer;
  const std::optional<std::int64_t> last = LastFrame(options);
  std::int64_t frames = 0;
  bool ended = false, shot = false, shotOk = false;
  config.afterFrame = [&](sim::AppProcess& process) {
    engine::Runtime& runtime = process.runtime();
    if (ended || shot) {
      runtime.RequestQuit();
      return;
    }
    if (!window.PumpEvents(runtime)) {
      ended = true;
      runtime.RequestQuit();
      return;
    }
    ++frames;
    window.Draw(runtime);
    const bool done = last && frames >= *last;
    if (done && options.screenshot) {
      shot = true;
      shotOk = window.SaveScreenshot(options.screenshot->string());
      runtime.RequestQuit();
      return;
    }
    stats.Frame(window.Present());
    if (done) {
      ended = true;
      runtime.RequestQuit();
      return;
    }
    // Never slowed: a script's frames are fixed steps of game time, so each one must take its
    // full share of real time for the script to play in real time.
    if (!options.screenshot) pacer.Wait(process.fps(), true, window);
  };
  sim::ScriptRunner runner(config, options.script->parent_path());
  const int status = runner.Run(script);
  // The screenshot, the last frame and a closed window end the script early: the commands
  // after them fail for want of a running app, which is no failure of the script.
  if (shot) return shotOk ? 0 : 1;
  if (ended) return 0;
  if (status != 0) {
    std::fprintf(stderr, "pathlet: %s\n", runner.failure().c_str());
    return status;
  }
  if (options.screenshot) {
    // The script ended before the frame: its last frame is the picture.
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull()) {
      window.Draw(*runtime);
      return window.SaveScreenshot(options.screenshot->string()) ? 0 : 1;
    }
    engine::Log::Failure(ScreenshotFailure, "The script left nothing to photograph");
    return 1;
  }
  return 0;
}

}  // namespace

int RunDesktop(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  std::optional<DesktopOptions> options = DesktopOptions::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "pathlet: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(DesktopOptions::Usage().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("pathlet %s\n", PATHLET_VERSION);
    return 0;
  }
  // A script that cannot be played is refused before any window opens.
  std::optional<sim::Script> script;
  if (options->script) {
    script = sim::ReadScript(options->script->string(), std::cin, "pathlet", std::cerr);
    if (!script) return 2;
  }
  if (!StartVideo()) {
    SDL_Quit();
    return 1;
  }
  InstallDesktopServices();
  RunStats stats(options->stats, start);
  int status = 1;
  {
    std::unique_ptr<DesktopWindow> window =
        DesktopWindow::Open(options->width, options->height, options->renderer,
                            scenes::AppResourceDirectory() / "Sprites");
    if (window) {
      window->SetDensity(options->density);
      const bool viewer = options->level || options->levelFile;
      status = script   ? RunScript(*window, *options, *script, stats)
               : viewer ? RunViewer(*window, *options, stats)
                        : RunApp(*window, *options, stats);
      stats.End();
    }
  }
  ShutdownDesktopServices();
  IMG_Quit();
  SDL_Quit();
  return status;
}

}  // namespace desktop
