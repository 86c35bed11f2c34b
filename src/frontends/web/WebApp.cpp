#include "frontends/web/internal/WebApp.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "frontends/web/internal/DrawListWire.h"
#include "frontends/web/internal/PageCalls.h"
#include "frontends/web/internal/PageLayout.h"
#include "frontends/web/internal/SolutionStroke.h"
#include "platform/adnetworks/AdAnswers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/review/SimulatedReview.h"
#include "puzzle/EventManager.h"
#include "scenes/AppConfig.h"
#include "scenes/LevelView.h"
#include "scenes/SandboxScene.h"
#include "scenes/StartScene.h"
#include "shell/CameraScreenResolution.h"

namespace web {
namespace {

std::unique_ptr<WebApp>& Slot() {
  static std::unique_ptr<WebApp> app;
  return app;
}

void RunAnimationFrame() {
  if (WebApp* app = WebApp::Instance()) app->Frame(emscripten_get_now());
}

// The camera keeps the fit it chose when it woke; a new canvas shape needs a new one.
void RefitCamera() {
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* fit = camera->gameObject().GetComponent<CameraScreenResolution>())
      fit->SetCameraOrthoSize();
}

engine::RuntimeConfig PageConfig(const CanvasGeometry& canvas, float dpi,
                                 std::optional<engine::Rect> safeArea) {
  engine::RuntimeConfig config = scenes::AppRuntimeConfig();
  config.dataDirectory = WebApp::DataDirectory;
  config.resourceDirectory = WebApp::ResourceDirectory;
  config.screenWidth = canvas.drawableWidth;
  config.screenHeight = canvas.drawableHeight;
  config.dpi = dpi;
  config.safeArea = safeArea;
  return config;
}

}  // namespace

WebApp* WebApp::Instance() {
  return Slot().get();
}

void WebApp::Start(const CanvasGeometry& canvas, float dpi, std::optional<engine::Rect> safeArea,
                   std::optional<int> viewerLevel) {
  if (Slot()) return;
  Slot().reset(new WebApp(canvas, dpi, safeArea, viewerLevel));
  // The browser's animation frames from here on; main returns and the page's event loop runs.
  emscripten_set_main_loop(RunAnimationFrame, 0, 0);
}

WebApp::WebApp(const CanvasGeometry& canvas, float dpi, std::optional<engine::Rect> safeArea,
               std::optional<int> viewerLevel) {
  input_.SetGeometry(canvas);
  runtime_ = std::make_unique<engine::Runtime>(PageConfig(canvas, dpi, safeArea), clock_, input_);
  // Each write of the store file goes on to IndexedDB once the frame that wrote it is over (see
  // Frame).
  runtime_->store().SetFileObserver([this] { storeWritten_ = true; });
  if (viewerLevel) {
    engine::Application::SetTargetFrameRate(60);
    viewer_ = std::make_unique<scenes::SandboxScene>(*runtime_);
    viewerLevel_ = *viewerLevel;
    viewer_->LoadLevel(viewerLevel_);
    return;
  }
  // The ad networks' answers arrive when they arrive, as on a device, and the player answers
  // the store's review sheet on the screen: as the desktop runs the app.
  runtime_->Extension<engine::AdAnswers>().SetDelivery(engine::AdAnswers::Delivery::Free);
  runtime_->Extension<engine::SimulatedReview>().SetShowsSheet(true);
  scenes::RegisterAppScenes(*runtime_);
  runtime_->LoadScene(scenes::StartSceneIndex);
}

WebApp::~WebApp() = default;

void WebApp::Frame(double nowMs) {
  // A display faster than the game's rate skips animation frames; two milliseconds of slack
  // keep a display of the game's own rate from skipping any for its jitter.
  const int rate = runtime_->timeState().targetFrameRate;
  if (rate > 0) {
    const double period = 1000.0 / rate;
    if (nextFrameDue_ && nowMs < *nextFrameDue_ - 2) return;
    const double due = nextFrameDue_ ? *nextFrameDue_ + period : nowMs + period;
    // A late frame starts the count again rather than hurrying the next ones.
    nextFrameDue_ = due < nowMs ? nowMs + period : due;
  } else {
    nextFrameDue_.reset();
  }

  const double start = emscripten_get_now();
  runtime_->RunFrame();
  if (viewer_) ViewerKeys();
  sceneRenderer_.Build(*runtime_, list_);
  const CanvasGeometry& canvas = input_.geometry();
  if (shown_.NeedsPaint(list_, {canvas.drawableWidth, canvas.drawableHeight})) {
    DrawListWire::Write(list_, canvas.drawableWidth, canvas.drawableHeight, wire_);
    pathlet_page_paint(wire_.data(), static_cast<int>(wire_.size()));
  }
  times_.Add(emscripten_get_now() - start);
  // Not from inside the frame: the copy lists the data folder at once and reads the files later,
  // and the analytics outbox's journal comes and goes within the frame's end.
  if (std::exchange(storeWritten_, false)) pathlet_page_save_data();
}

void WebApp::CanvasChanged(const CanvasGeometry& canvas, float dpi,
                           std::optional<engine::Rect> safeArea) {
  input_.SetGeometry(canvas);
  runtime_->SetScreen(canvas.drawableWidth, canvas.drawableHeight, dpi, safeArea);
  RefitCamera();
  // Setting a canvas's size clears it.
  shown_.Spoil();
}

void WebApp::VisibilityChanged(bool visible) {
  runtime_->SetFocused(visible);
  runtime_->SetPaused(!visible);
  if (visible) {
    shown_.Spoil();
    nextFrameDue_.reset();
    return;
  }
  // Pausing wrote the store and committed the analytics outbox, which has no notice of its own:
  // the page may not come back.
  pathlet_page_save_data();
}

void WebApp::ViewerKeys() {
  for (const std::string& key : runtime_->inputState().keys) {
    int to = viewerLevel_;
    if (key == "right" || key == "n") ++to;
    if (key == "left" || key == "p") --to;
    if (to != viewerLevel_ && to >= 1 && viewer_->LoadLevel(to)) viewerLevel_ = to;
    if (key == "r") viewer_->LoadLevel(viewerLevel_);
    if (key == "h") Tavro::Pathlet::EventManager::InvokeDisplayHint();
  }
}

scenes::LevelView WebApp::LevelShown() {
  return LevelOnScreen(*runtime_, viewer_ ? viewer_->levelRoot() : nullptr);
}

std::vector<float> WebApp::SolutionStrokeCss(float spacing) {
  const CanvasGeometry& canvas = input_.geometry();
  const engine::Camera* camera = viewer_ ? viewer_->camera() : engine::Camera::main();
  const scenes::LevelView level = LevelShown();
  std::vector<float> out;
  if (!level) return out;
  const auto pixels = static_cast<float>(spacing * canvas.pixelRatio());
  for (engine::Vec2 point : SolutionStroke(level, camera, pixels)) {
    const engine::Vec2 css = canvas.ToCss(point);
    out.push_back(css.x);
    out.push_back(css.y);
  }
  return out;
}

std::string WebApp::LayoutJson() {
  return PageLayoutRecord(*runtime_, LevelShown()).dump();
}

std::string WebApp::ButtonsJson() {
  const CanvasGeometry& canvas = input_.geometry();
  return ButtonsOnCanvas(PageLayoutRecord(*runtime_, LevelShown()), canvas.cssWidth,
                         canvas.cssHeight)
      .dump();
}

}  // namespace web
