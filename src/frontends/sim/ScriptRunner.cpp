#include "frontends/sim/ScriptRunner.h"

#include <cmath>
#include <utility>

#include "frontends/cli/Excerpt.h"
#include "frontends/sim/InputFile.h"
#include "frontends/sim/internal/StateRecord.h"
#include "platform/adnetworks/SimulatedAdSdks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/net/RemoteConfigValues.h"
#include "platform/review/SimulatedReview.h"
#include "platform/ui/Button.h"
#include "scenes/LayoutRecord.h"
#include "scenes/LevelFile.h"
#include "scenes/SandboxScene.h"

namespace sim {

// A process exists from the start, in Fresh mode, so commands that set preferences or service
// answers have something to act on before any launch. config_ is kept because later processes are
// built from it too.
ScriptRunner::ScriptRunner(AppProcess::Config config, std::filesystem::path scriptDirectory)
    : config_(std::move(config)),
      scriptDirectory_(std::move(scriptDirectory)),
      process_(std::make_unique<AppProcess>(config_)) {}

ScriptRunner::~ScriptRunner() = default;

// Counts over all processes of the run: after 300 frames in one that was replaced and 120 in the
// current one, it gives 420.
std::int64_t ScriptRunner::framesRun() const {
  return framesBefore_ + process_->framesRun();
}

// Returns 0 when every command succeeded, else 1, with the reason in failure_ and in the trace.
// Commands after the failed one do not run, and the process stays as the failure left it.
int ScriptRunner::Run(const Script& script) {
  for (const ScriptCommand& command : script.commands()) {
    Outcome outcome = Execute(command);
    if (!outcome) continue;
    failure_ = "line " + std::to_string(command.line) + ": " + command.name + ": " + *outcome;
    engine::Trace::Emit("error", {{"text", failure_}});
    return 1;
  }
  return 0;
}

void ScriptRunner::StartProcess() {
  // The old process takes its frame count with it, so the count is added before the reset.
  framesBefore_ += process_->framesRun();
  process_.reset();  // one runtime at a time
  process_ = std::make_unique<AppProcess>(config_);
}

// An empty Outcome means that the process can be used. A Fresh process passes as well, since only
// Quit counts as not running.
ScriptRunner::Outcome ScriptRunner::NeedRunning() const {
  if (process_->running()) return std::nullopt;
  return "the app is not running (it has quit; launch it again)";
}

ScriptRunner::Outcome ScriptRunner::Execute(const ScriptCommand& command) {
  const std::vector<double>& v = command.values;
  switch (command.kind) {
    case CommandKind::Level:
      return LoadLevel(static_cast<int>(v[0]), {});
    case CommandKind::LevelFile:
      return LoadLevel(std::nullopt, command.text);
    case CommandKind::Launch:
      return Launch(false);
    case CommandKind::Relaunch:
      return Launch(true);
    case CommandKind::Quit:
      process_->Quit();
      return std::nullopt;
    case CommandKind::Background:
    case CommandKind::Foreground:
      if (Outcome o = NeedRunning()) return o;
      process_->runtime().SetPaused(command.kind == CommandKind::Background);
      return std::nullopt;
    case CommandKind::Frames:
      if (Outcome o = NeedRunning()) return o;
      for (std::int64_t i = 0; i < static_cast<std::int64_t>(v[0]); ++i)
        if (!process_->RunFrame()) break;
      return std::nullopt;
    case CommandKind::Wait:
      return Wait(v[0]);
    case CommandKind::Press:
    case CommandKind::PressWorld:
    case CommandKind::Move:
    case CommandKind::MoveWorld:
    case CommandKind::Release:
    case CommandKind::Tap:
    case CommandKind::TapWorld:
    case CommandKind::Drag:
    case CommandKind::DragWorld:
      return Pointer(command);
    case CommandKind::Stroke:
      return Stroke(static_cast<int>(v[0]), command.text == "from", v[1]);
    case CommandKind::TraceSolution:
      return TraceSolution(v[0]);
    case CommandKind::Key:
      if (Outcome o = NeedRunning()) return o;
      process_->input().PressKey(command.text);
      return std::nullopt;
    case CommandKind::SetPref:
      return SetPref(command.text, static_cast<int>(v[0]));
    case CommandKind::RemoteConfig:
      return RemoteConfig(command.text);
    case CommandKind::Click:
      return Click(command.text);
    case CommandKind::Ads:
      return Ads(command.settings);
    case CommandKind::Ad:
      return Ad(command.text);
    case CommandKind::Consent:
      return Consent(command.text);
    case CommandKind::Review:
      return Review(command.text);
    case CommandKind::Dump:
      if (engine::Trace::Active()) engine::Trace::Emit("state", StateRecord(*process_));
      return std::nullopt;
    case CommandKind::Layout:
      if (Outcome o = NeedRunning()) return o;
      if (engine::Trace::Active())
        engine::Trace::Emit("layout", scenes::LayoutRecord(process_->runtime(), process_->level()));
      return std::nullopt;
  }
  return "unknown command";
}

// Takes either a number or a path: without a number, path names the level file. The file is read
// before the process is touched, so an unreadable file neither starts a process nor opens the
// sandbox.
ScriptRunner::Outcome ScriptRunner::LoadLevel(std::optional<int> number, const std::string& path) {
  const std::string quoted = "'" + commandline::Excerpt(path) + "'";
  std::string text;
  if (!number) {
    std::filesystem::path file(path);
    // Relative paths start at the script's directory, so a script finds its files whatever the
    // working directory is.
    if (file.is_relative()) file = scriptDirectory_ / file;
    // The loader refuses a text over the limit, so more than one byte past it is never needed.
    std::string problem;
    std::optional<std::string> read = ReadInputFile(file, scenes::MaxLevelFileBytes, problem);
    if (!read) return quoted + " " + problem;
    text = std::move(*read);
  }
  if (process_->mode() == AppProcess::Mode::App)
    return "the app is running; the sandbox needs a process of its own (quit first)";
  // A closed process is not reopened; the sandbox gets a new one on the same configuration.
  if (!process_->running()) StartProcess();

  // This must come before sandbox() is dereferenced, as a fresh process has no sandbox scene yet.
  // With the sandbox already open it does nothing, and the new level loads into the same scene.
  process_->OpenSandbox();
  scenes::SandboxScene& sandbox = *process_->sandbox();
  bool loaded =
      number ? sandbox.LoadLevel(*number) : sandbox.LoadLevelText(text, commandline::Excerpt(path));
  if (!loaded)
    return number ? "drawing " + std::to_string(*number) + " could not be loaded"
                  : quoted + " is not a level the game can load";
  // For a level file this clears the number a previous drawing may have left.
  process_->levelNumber = number;
  // Loading changes the level object, so watching has to be set up again after each load.
  process_->WatchLevel();
  return std::nullopt;
}

// Takes effect at the next launch: the start scene makes the service's source.
ScriptRunner::Outcome ScriptRunner::RemoteConfig(const std::string& what) {
  // A reference into config_, so that the answer chosen here also reaches processes started later;
  // SetRemoteConfig passes it to the current one.
  SimRemoteConfig& remote = config_.remoteConfig;
  // The fixed words win over files: only a word that names no answer is taken as a path.
  if (std::optional<SimRemoteConfig::Answer> named = SimRemoteConfig::Named(what)) {
    remote = SimRemoteConfig{*named, {}};
    process_->SetRemoteConfig(remote);
    return std::nullopt;
  }
  std::filesystem::path file(what);
  if (file.is_relative()) file = scriptDirectory_ / file;
  // Served as it is, so the client's own limit and checks meet it; one byte past the limit is
  // enough for them to refuse it.
  std::string problem;
  std::optional<std::string> text = ReadInputFile(file, engine::MaxRemoteConfigBytes, problem);
  // Returning here leaves the earlier answer in force, since remote is assigned only after a
  // successful read.
  if (!text) return "'" + commandline::Excerpt(what) + "' " + problem;
  remote = SimRemoteConfig{SimRemoteConfig::Answer::Document, std::move(*text)};
  process_->SetRemoteConfig(remote);
  return std::nullopt;
}

namespace {

// The first active object of that name carrying a button, in hierarchy order.
engine::Button* FindButton(engine::GameObject& object, const std::string& name) {
  // An inactive object hides its whole subtree, so active children below it are not searched.
  if (!object.activeSelf()) return nullptr;
  if (object.name() == name)
    if (auto* button = object.GetComponent<engine::Button>()) return button;
  // Also reached when the name matched but the object has no button, so a child of the same name
  // can still be found.
  for (engine::GameObject* child : object.children())
    if (engine::Button* found = FindButton(*child, name)) return found;
  return nullptr;
}

// Goes from the object up through its parents, so a button at any depth inside an ad or the
// consent form counts as part of it.
bool OnCover(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o->name() == "interstitial" || o->name() == "rewarded" || o->name() == "appOpen" ||
        o->name() == "consentForm")
      return true;
  return false;
}

}  // namespace

// As a player's tap on it would: the listeners run at once, between frames.
ScriptRunner::Outcome ScriptRunner::Click(const std::string& name) {
  if (Outcome o = NeedRunning()) return o;
  engine::Button* button = nullptr;
  // The search ends at the first root that has a match. If none has, button is null after the last
  // root.
  for (engine::GameObject* root : process_->runtime().RootObjects())
    if ((button = FindButton(*root, name))) break;
  const std::string quoted = "'" + commandline::Excerpt(name) + "'";
  if (!button) return "no active button named " + quoted;
  // A full-screen ad or the consent form takes every tap but its own.
  auto& ads = process_->runtime().Extension<engine::SimulatedAdSdks>();
  if ((ads.fullScreenAdShown() || ads.consentFormShown()) && !OnCover(button->gameObject()))
    return "the button " + quoted + " is covered by an ad or the consent form";
  // A false result is reported as a failure, so a script cannot take a tap on a disabled button
  // for a real one.
  if (!button->Click()) return "the button " + quoted + " is not interactable";
  return std::nullopt;
}

// From now on: the running app's networks, and every later launch.
ScriptRunner::Outcome ScriptRunner::Ads(const std::vector<std::string>& settings) {
  for (const std::string& setting : settings)
    if (std::optional<std::string> problem = config_.ads.Apply(setting))
      return "'" + commandline::Excerpt(setting) + "': " + *problem;
  process_->SetAdSettings(config_.ads);
  return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::Ad(const std::string& what) {
  if (Outcome o = NeedRunning()) return o;
  auto& ads = process_->runtime().Extension<engine::SimulatedAdSdks>();
  // The simulated SDK's own answer becomes the outcome, so its refusal text ends up in the
  // script's error.
  return what == "watch" ? ads.WatchShownAd() : ads.CloseShownAd();
}

// Takes effect at the next launch, like the remote configuration.
ScriptRunner::Outcome ScriptRunner::Consent(const std::string& word) {
  std::optional<engine::ConsentAnswer> answer = engine::ConsentAnswerNamed(word);
  if (!answer) return "unknown consent answer";
  config_.consent = *answer;
  process_->SetConsent(*answer);
  return std::nullopt;
}

// From now on, like the ad networks: the running app's next request or launch, and every later
// launch of the app.
ScriptRunner::Outcome ScriptRunner::Review(const std::string& word) {
  std::optional<engine::ReviewAnswer> answer = engine::ReviewAnswerNamed(word);
  if (!answer) return "unknown review answer";
  config_.review = *answer;
  process_->SetReviewAnswer(*answer);
  return std::nullopt;
}

// A plain launch accepts a Fresh process, which it uses as it is, or a closed one, which it
// replaces. A relaunch quits whatever is open, the sandbox included, so it continues in a new
// process.
ScriptRunner::Outcome ScriptRunner::Launch(bool relaunch) {
  if (relaunch) {
    process_->Quit();
  } else if (process_->mode() == AppProcess::Mode::App) {
    return "the app is already running";
  } else if (process_->mode() == AppProcess::Mode::Sandbox) {
    return "the sandbox is running in this process (quit first, or relaunch)";
  }
  if (!process_->running()) StartProcess();
  process_->Launch();
  return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::Wait(double seconds) {
  if (Outcome o = NeedRunning()) return o;
  engine::Runtime& runtime = process_->runtime();
  // The wait is measured from the current game time, not from the start of the process.
  const double start = runtime.timeState().time;
  // Game time is a sum of frame deltas: 1 s at 60 fps is 60 frames, not 61.
  constexpr double Epsilon = 1e-6;
  while (runtime.timeState().time - start < seconds - Epsilon) {
    // Checked before every frame because a frame may change the scale. With the time standing
    // still, the loop condition would stay true forever.
    if (runtime.timeState().timeScale <= 0) return "game time stands still (time scale 0)";
    // As with the frames command, a quit during the wait ends it without an error.
    if (!process_->RunFrame()) break;
  }
  return std::nullopt;
}

bool ScriptRunner::IsWorldPoint(CommandKind kind) {
  return kind == CommandKind::PressWorld || kind == CommandKind::MoveWorld ||
         kind == CommandKind::TapWorld || kind == CommandKind::DragWorld;
}

// Turns a duration into whole frames, rounding up, with at least one. At 60 fps, 0.5 s gives 30
// and 0.51 s (30.6) gives 31, while 0 s gives 1. Epsilon keeps a product that rounding left just
// above 30 from becoming 31.
std::int64_t ScriptRunner::StepsFor(double seconds) const {
  constexpr double Epsilon = 1e-6;
  double steps = std::ceil(seconds * config_.fps - Epsilon);
  return steps < 1 ? 1 : static_cast<std::int64_t>(steps);
}

std::optional<engine::Vec2> ScriptRunner::ScreenOf(engine::Vec3 world) const {
  return process_->ScreenPoint(world);
}

// Reads two values starting at first as a point, so a command holding two points can be read with
// first 0 and then 2. out is written only on success.
ScriptRunner::Outcome ScriptRunner::Screen(const ScriptCommand& command, size_t first, bool world,
                                           engine::Vec2& out) const {
  const float x = static_cast<float>(command.values[first]);
  const float y = static_cast<float>(command.values[first + 1]);
  if (!world) {
    out = {x, y};
    return std::nullopt;
  }
  // Script points have no depth, so world points are taken on the plane z = 0.
  std::optional<engine::Vec2> screen = ScreenOf({x, y, 0});
  if (!screen) return "no camera to place world points on the screen (load a level first)";
  out = *screen;
  return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::SetPref(const std::string& key, int value) {
  // Allowed while the app is closed: a chosen starting state for the next launch.
  engine::KeyValueStore& store = process_->runtime().store();
  store.SetInt(key, value);
  // What SetInt returns is not looked at; whether the key exists afterwards shows if the store
  // took it.
  if (!store.HasKey(key)) return "the store refused the key";
  // A closed app runs no more frames, so nothing else would write it.
  if (!process_->running() && !store.Flush()) return "the store could not be written";
  return std::nullopt;
}

}  // namespace sim
