#include "frontends/sim/AppProcess.h"

#include <string>

#include "frontends/sim/internal/ActiveReporter.h"
#include "frontends/sim/internal/SimulatedDate.h"
#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/SimulatedAdSdks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/HostBridge.h"
#include "scenes/AppConfig.h"
#include "scenes/LevelTemplate.h"
#include "scenes/SandboxScene.h"
#include "scenes/StartScene.h"

namespace sim {
namespace {

engine::RuntimeConfig RuntimeConfigFor(const AppProcess::Config& config) {
  engine::RuntimeConfig runtime = scenes::AppRuntimeConfig();
  runtime.dataDirectory = config.dataDirectory;
  runtime.seed = config.seed;
  runtime.screenWidth = config.screenWidth;
  runtime.screenHeight = config.screenHeight;
  runtime.dpi = config.dpi > 0 ? config.dpi : static_cast<float>(config.screenWidth) / 360 * 160;
  runtime.startDate = SimulatedEpoch;
  return runtime;
}

// The objects whose showing and hiding the trace reports, by name.
constexpr std::string_view ReportedNames[] = {"Loading",       "NoAd",        "hud",
                                              "topBar",        "settingMenu", "levelCompleteMenu",
                                              "levelFailMenu", "failObject",  "tutorialParent",
                                              "rateUsPanel",   "thanksPanel", "idlePopup",
                                              "hardLevelUi",   "progressBar", "Level",
                                              "banner",        "mrec",        "interstitial",
                                              "rewarded",      "appOpen",     "consentForm"};

bool IsReported(std::string_view name) {
  for (std::string_view reported : ReportedNames)
    if (name == reported) return true;
  return false;
}

// Each reported object gets its reporter once; an active one reports itself at once.
void WatchTree(engine::GameObject& object) {
  // Scene loads walk the same trees again, so the lookup keeps an object from reporting twice.
  // Every reported name except the level root's is marked as a panel.
  if (IsReported(object.name()) && !object.GetComponent<ActiveReporter>())
    object.AddComponent<ActiveReporter>(object.name() != scenes::LevelRootName);
  // Children are visited whether or not their parent is reported, so a panel may sit at any depth.
  for (engine::GameObject* child : object.children()) WatchTree(*child);
}

}  // namespace

AppProcess::AppProcess(const Config& config)
    : clock_(config.fps),
      runtime_(std::make_unique<engine::Runtime>(RuntimeConfigFor(config), clock_, input_)),
      fps_(config.fps),
      afterFrame_(config.afterFrame),
      remoteConfig_(config.remoteConfig),
      consent_(config.consent) {
  runtime_->Extension<engine::AdAnswers>().SetDelivery(config.awaitAnswers
                                                           ? engine::AdAnswers::Delivery::Barrier
                                                           : engine::AdAnswers::Delivery::Free);
  auto& ads = runtime_->Extension<engine::SimulatedAdSdks>();
  ads.SetSettings(config.ads);
  // Test ads are made when first shown; they are reported like the panels.
  ads.SetViewObserver([](engine::GameObject& view) { WatchTree(view); });
  SetReviewAnswer(config.review);
  runtime_->Extension<engine::SimulatedReview>().SetShowsSheet(config.showsReviewSheet);
  runtime_->store().SetWaitsForWrites(config.waitsForWrites);
  runtime_->store().SetWriteObserver([](std::string_view key, std::optional<std::int32_t> value) {
    if (!engine::Trace::Active()) return;
    nlohmann::ordered_json members{{"key", std::string(key)}};
    // A deleted key is written as null.
    members["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    engine::Trace::Emit("pref", std::move(members));
  });
  runtime_->AddSceneLoaded(this, [this](const engine::SceneInfo& scene) {
    if (engine::Trace::Active())
      engine::Trace::Emit("scene", {{"name", scene.name}, {"index", scene.buildIndex}});
    // A reload of the sandbox builds its level afresh.
    WatchLevel();
  });
}

// The observers are removed while the runtime that holds them is alive. HostBridge and Analytics
// are set through static calls, so their backends are cleared before the runtime goes. The sandbox
// was built on the runtime and has to be destroyed first.
AppProcess::~AppProcess() {
  runtime_->RemoveSceneLoaded(this);
  runtime_->store().SetWriteObserver(nullptr);
  engine::HostBridge::SetBackend(nullptr);
  engine::Analytics::SetBackend(nullptr);
  sandbox_.reset();
  runtime_.reset();
}

// Gives false once the run is over. The hook is called before the quit request is looked at, so it
// sees the last frame too, with the process still running.
bool AppProcess::RunFrame() {
  if (!running()) return false;
  runtime_->RunFrame();
  ++framesRun_;
  if (afterFrame_) afterFrame_(*this);
  if (runtime_->quitRequested()) {
    Quit();
    return false;
  }
  return true;
}

void AppProcess::OpenSandbox() {
  if (sandbox_) return;
  sandbox_ = std::make_unique<scenes::SandboxScene>(*runtime_);
  ++framesRun_;  // the sandbox runs the frame of its own scene load
  mode_ = Mode::Sandbox;
  // That frame did not pass through RunFrame, so the hook is called for it here.
  if (afterFrame_) afterFrame_(*this);
}

void AppProcess::SetAdSettings(const engine::SimulatedAdSettings& settings) {
  runtime_->Extension<engine::SimulatedAdSdks>().SetSettings(settings);
}

void AppProcess::SetReviewAnswer(engine::ReviewAnswer answer) {
  runtime_->Extension<engine::SimulatedReview>().SetAnswer(answer);
}

void AppProcess::Launch() {
  // Set before the start scene is loaded, so the answer is in place when the app first asks for
  // consent.
  runtime_->Extension<engine::SimulatedAdSdks>().SetConsentAnswer(consent_);
  scenes::AppServices services;
  // Captures a copy of the remote configuration, so the source does not depend on this object's
  // member.
  services.remoteConfigSource = [config = remoteConfig_](engine::Runtime& runtime,
                                                         const scenes::AppSettings&) {
    return config.MakeSource(runtime);
  };
  scenes::RegisterAppScenes(*runtime_, std::move(services));
  runtime_->LoadScene(scenes::StartSceneIndex);
  // Set before RunFrame, which does nothing unless the process is running; a scene loaded during
  // that frame is then watched as the app's.
  mode_ = Mode::App;
  RunFrame();
}

// Reached from RunFrame as well as from callers; the mode check keeps the runtime from being told
// to quit twice.
void AppProcess::Quit() {
  if (mode_ == Mode::Quit) return;
  runtime_->Quit();
  mode_ = Mode::Quit;
}

scenes::LevelView AppProcess::level() const {
  if (!running()) return {};
  if (sandbox_) return scenes::LevelView{sandbox_->levelRoot(), levelNumber};
  if (mode_ != Mode::App) return {};
  return scenes::SpawnedLevel(*runtime_);
}

// A sandbox without a camera of its own falls back to the main camera, as the app does.
engine::Camera* AppProcess::camera() const {
  if (sandbox_)
    if (engine::Camera* camera = sandbox_->camera()) return camera;
  return engine::Camera::main();
}

// No value means that there is no camera to project through.
std::optional<engine::Vec2> AppProcess::ScreenPoint(engine::Vec3 world) const {
  const engine::Camera* c = camera();
  if (!c) return std::nullopt;
  return c->WorldToScreenPoint(world).xy();
}

// In the app every root object's tree is searched for reported names. In the sandbox only the
// level root is watched, and its reporter keeps the default of not being a panel.
void AppProcess::WatchLevel() {
  if (mode_ == Mode::App) {
    for (engine::GameObject* root : runtime_->RootObjects()) WatchTree(*root);
    return;
  }
  if (!sandbox_) return;
  engine::GameObject* level = sandbox_->levelRoot();
  if (level && !level->GetComponent<ActiveReporter>()) level->AddComponent<ActiveReporter>();
}

}  // namespace sim
