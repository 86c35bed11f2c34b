#include "scenes/SandboxScene.h"

#include "scenes/internal/Palette.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/HintManager.h"
#include "puzzle/InputHandling.h"
#include "puzzle/LevelManager.h"
#include "puzzle/PathDrawing.h"
#include "puzzle/SplineControllerHandler.h"
#include "scenes/LevelView.h"
#include "scenes/Playfield.h"
#include "services/GameManager.h"
#include "shell/CameraScreenResolution.h"

namespace scenes {

// Owned jointly by the SandboxScene handle and by the Registration, so a reload still has its data
// after the handle is destroyed. The runtime pointer owns nothing: the runtime has to outlive any
// use of the scene.
struct SandboxScene::State {
  engine::Runtime* runtime = nullptr;
  Options options;
  LevelLook look;
  // What the level was loaded from, so that a reload of the scene shows it again.
  struct Source {
    // Decides which kind of source this is: when set, text and name are ignored, otherwise the
    // level is parsed from text.
    std::optional<int> number;
    std::string text, name;
  };
  // Empty until a level has loaded successfully, so the load made by the constructor builds the
  // scene without one.
  std::optional<Source> source;

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<Tavro::Pathlet::InputHandling> playArea;
  engine::Ref<engine::GameObject> level;
};

namespace {

using State = SandboxScene::State;

// The scene registered with a runtime builds whichever sandbox was opened last on it. The
// runtime's scene list owns this, so it goes with its runtime.
struct Registration {
  // Compared by address, to tell whether the registration belongs to the runtime at hand.
  const engine::Runtime* runtime = nullptr;
  std::shared_ptr<State> current;
};

// Holds the registration weakly, because the scene's builder function keeps the lasting reference.
// Once the runtime drops that function, lock() yields null and the next sandbox registers afresh.
std::weak_ptr<Registration>& Registered() {
  static std::weak_ptr<Registration> registration;
  return registration;
}

// Returns null when the level can't be built, which Replace relies on. Number 7 asks for the
// template named by the prefix followed by "7"; a text source is built directly with the scene's
// look.
engine::GameObject* BuildLevel(State& state, const State::Source& source) {
  if (source.number)
    return engine::Resources::Instantiate(
        std::string(LevelTemplatePrefix) + std::to_string(*source.number), nullptr);
  return BuildLevelFromText(*state.runtime, source.text, source.name, nullptr, state.look);
}

void BuildScene(State& state) {
  engine::Runtime& runtime = *state.runtime;

  const Playfield field = BuildPlayfield(runtime, state.look);
  state.camera = field.camera;
  // The root object survives loads: only the first sandbox of a run makes one.
  if (state.options.rootObject && !GameManager::instance)
    runtime.CreateObject("GameManager").AddComponent<GameManager>();
  state.playArea = field.playArea;
  state.canvas = field.canvas;

  // Without a source the reference stays empty instead of still pointing at the level of the
  // previous load.
  state.level = nullptr;
  if (state.source) state.level = BuildLevel(state, *state.source);
}

// Builds the new level before touching the old one, so a failure returns with both the shown level
// and the recorded source unchanged. The two levels exist side by side for a moment on success.
bool Replace(State& state, State::Source source) {
  engine::MainThread::Check("SandboxScene.LoadLevel");
  engine::GameObject* level = BuildLevel(state, source);
  if (!level) return false;
  if (engine::GameObject* old = state.level.get()) engine::Destroy(*old);
  state.level = level;
  // Recorded last, so a reload can't pick up a source that failed to build.
  state.source = std::move(source);
  return true;
}

}  // namespace

LevelLook SandboxScene::DarkLook() {
  const Palette dark = Palette::Dark();
  LevelLook look;
  look.backgroundColor = dark.background;
  look.lineMaterial = std::make_shared<engine::Material>("Line", dark.line);
  look.drawingMaterial = std::make_shared<engine::Material>("Drawing", dark.drawing);
  look.failMaterial = std::make_shared<engine::Material>("Fail", dark.fail);
  look.completedMaterial = std::make_shared<engine::Material>("Completed", dark.completed);
  look.markerMaterial = std::make_shared<engine::Material>("Marker", MarkerColor);
  return look;
}

SandboxScene::SandboxScene(engine::Runtime& runtime) : SandboxScene(runtime, Options{}) {}

SandboxScene::SandboxScene(engine::Runtime& runtime, Options options)
    : state_(std::make_shared<State>()) {
  engine::MainThread::Check("SandboxScene");
  state_->runtime = &runtime;
  // Has to read options.look before the next line moves options away.
  state_->look = options.look ? *options.look : DarkLook();
  state_->options = std::move(options);
  RegisterLevelTemplates(runtime, state_->look);

  std::shared_ptr<Registration> registration = Registered().lock();
  // A second sandbox on the same runtime reuses the registered scene and only replaces the current
  // state; another runtime gets a registration of its own.
  if (!registration || registration->runtime != &runtime) {
    registration = std::make_shared<Registration>(Registration{&runtime, nullptr});
    Registered() = registration;
    runtime.RegisterScene(SandboxSceneName, SandboxSceneIndex, [registration](engine::Runtime&) {
      if (registration->current) BuildScene(*registration->current);
    });
  }
  // Must precede the load: the builder reads current during RunFrame and builds nothing while it
  // is null.
  registration->current = state_;
  runtime.LoadScene(SandboxSceneName);
  runtime.RunFrame();  // a scene load takes effect at the start of a frame
}

bool SandboxScene::LoadLevel(int number) {
  return Replace(*state_, State::Source{number, {}, {}});
}

bool SandboxScene::LoadLevelText(std::string_view text, std::string_view sourceName) {
  return Replace(*state_, State::Source{std::nullopt, std::string(text), std::string(sourceName)});
}

engine::GameObject* SandboxScene::levelRoot() const {
  return state_->level.get();
}

Tavro::Pathlet::SplineControllerHandler* SandboxScene::tracer() const {
  return LevelView{levelRoot(), {}}.tracer();
}

Tavro::Pathlet::LevelManager* SandboxScene::levelManager() const {
  return LevelView{levelRoot(), {}}.levelManager();
}

Tavro::Pathlet::HintManager* SandboxScene::hintManager() const {
  return LevelView{levelRoot(), {}}.hintManager();
}

std::vector<Tavro::Pathlet::PathDrawing*> SandboxScene::pathDrawings() const {
  return LevelView{levelRoot(), {}}.pathDrawings();
}

Tavro::Pathlet::InputHandling* SandboxScene::playArea() const {
  return state_->playArea.get();
}

engine::GameObject* SandboxScene::canvas() const {
  return state_->canvas.get();
}

engine::Camera* SandboxScene::camera() const {
  return state_->camera.get();
}

const LevelLook& SandboxScene::look() const {
  return state_->look;
}

// Gives (0, 0) when the camera is gone, which is also a valid screen point, so a caller that needs
// the difference checks camera() first.
engine::Vec2 SandboxScene::ScreenPoint(engine::Vec3 world) const {
  const engine::Camera* c = camera();
  return c ? c->WorldToScreenPoint(world).xy() : engine::Vec2{};
}

engine::Vec3 SandboxScene::WorldPoint(engine::Vec2 screen) const {
  const engine::Camera* c = camera();
  if (!c) return {};
  // The depth is the distance from the camera at which the pixel is converted; setting z to 0
  // afterwards puts the result exactly on the drawing plane.
  engine::Vec3 world = c->ScreenToWorldPoint({screen.x, screen.y, state_->look.cameraZDepth});
  world.z = 0;
  return world;
}

}  // namespace scenes
