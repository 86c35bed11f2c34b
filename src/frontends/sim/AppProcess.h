#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "frontends/sim/SimRemoteConfig.h"
#include "platform/adnetworks/SimulatedAdSettings.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/review/SimulatedReview.h"
#include "scenes/LevelView.h"

namespace engine {
class Camera;
}

namespace scenes {
class SandboxScene;
}

namespace sim {

// One run of the game, from process start to quit: the runtime on a fixed-step clock, the
// scripted pointer, and whichever scene the script opened (the sandbox or the app). A relaunch
// is a new AppProcess on the same data directory, as a new process would be.
class AppProcess {
 public:
  struct Config {
    std::filesystem::path dataDirectory;
    std::uint32_t seed = 1;
    int fps = 60;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Dots per inch (160 a dp); 0: a phone 360 dp wide, whatever its pixels.
    float dpi = 0;
    // Runs after every frame, before a quit the frame asked for is carried out: a windowed
    // player draws and paces here.
    std::function<void(AppProcess&)> afterFrame;
    SimRemoteConfig remoteConfig;     // what the app's remote configuration answers
    engine::SimulatedAdSettings ads;  // how the simulated ad networks behave
    engine::ConsentAnswer consent = engine::ConsentAnswer::NotRequired;
    engine::ReviewAnswer review = engine::ReviewAnswer::Ok;  // the in-app review's answers
    // The store's review sheet comes on the screen for the player to answer, as in a window;
    // otherwise a launch of the review passes by itself.
    bool showsReviewSheet = false;
    // Answers of the simulated services are waited for in the frame they are due (the same
    // script gives the same trace); a windowed player lets them arrive when they arrive.
    bool awaitAnswers = true;
    // The store's writes are waited for at each frame's end, so that what comes of one falls in
    // the frame that made it; the soak, like the game's window, lets the store's writer thread
    // write while the frames go on.
    bool waitsForWrites = true;
  };

  enum class Mode {
    Fresh,    // nothing loaded yet
    Sandbox,  // the sandbox scene with one level
    App,      // the app from its start scene
    Quit,     // closed; only its store is left
  };

  explicit AppProcess(const Config& config);
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  Mode mode() const { return mode_; }
  // What the remote configuration answers when this process launches the app.
  void SetRemoteConfig(SimRemoteConfig remoteConfig) { remoteConfig_ = std::move(remoteConfig); }
  // How the ad networks behave from now on.
  void SetAdSettings(const engine::SimulatedAdSettings& settings);
  // What the consent service answers when this process launches the app.
  void SetConsent(engine::ConsentAnswer answer) { consent_ = answer; }
  // What the in-app review service answers from now on.
  void SetReviewAnswer(engine::ReviewAnswer answer);
  bool running() const { return mode_ != Mode::Quit; }
  engine::Runtime& runtime() { return *runtime_; }
  engine::ScriptedInput& input() { return input_; }
  int fps() const { return fps_; }

  // Runs one frame; false when the app is not running or asked to quit during the frame (it
  // is then closed).
  bool RunFrame();
  std::int64_t framesRun() const { return framesRun_; }

  // Opens the sandbox (one frame, the frame its scene loads) unless it is open already.
  void OpenSandbox();
  scenes::SandboxScene* sandbox() const { return sandbox_.get(); }
  // The sandbox drawing's number; none for a level read from a file, or no level.
  std::optional<int> levelNumber;
  // Starts the app from its start scene; runs the frame in which the scene loads.
  void Launch();
  void Quit();

  // The drawing being played: the sandbox's level, or the app's spawned drawing.
  scenes::LevelView level() const;

  // The camera that places world points on the screen: the sandbox's, else the main camera.
  engine::Camera* camera() const;
  std::optional<engine::Vec2> ScreenPoint(engine::Vec3 world) const;

  // Reports the shown and hidden level from now on; call whenever the level object changes.
  void WatchLevel();

 private:
  engine::FixedStepClock clock_;
  engine::ScriptedInput input_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<scenes::SandboxScene> sandbox_;
  Mode mode_ = Mode::Fresh;
  int fps_;
  std::function<void(AppProcess&)> afterFrame_;
  SimRemoteConfig remoteConfig_;
  engine::ConsentAnswer consent_;
  std::int64_t framesRun_ = 0;
};

}  // namespace sim
