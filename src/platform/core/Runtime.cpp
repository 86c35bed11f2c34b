#include "platform/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
// One count for every runtime of the process, so that no two states share a version.
std::atomic<std::uint64_t> gStructureVersions{0};
}  // namespace

Runtime::Runtime(RuntimeConfig config, FrameClock& clock, InputSource& input)
    : config_(std::move(config)),
      clock_(&clock),
      inputSource_(&input),
      store_(config_.dataDirectory ? KeyValueStore(*config_.dataDirectory, config_.appName)
                                   : KeyValueStore()),
      resources_(config_.resourceDirectory) {
  assert(gCurrent == nullptr && "one runtime at a time");
  gCurrent = this;
  StructureChanged();  // a new runtime shares no version with an earlier one
  MainThread::BindCurrentThread();
  Random::InitState(config_.seed);
  // A new runtime is a new run of the app: its logger starts on, whatever the last run set, and
  // the switch the app sets ends with the run (a process may hold several runs, one after another).
  logWasEnabled_ = Log::IsEnabled();
  Log::SetEnabled(true);
  SetScreen(config_.screenWidth, config_.screenHeight, config_.dpi, config_.safeArea);
  store_.Open();
}

Runtime::~Runtime() {
  // Tear down without the quit notification: the app was not closed by the player.
  for (GameObject* root : RootObjects()) DestroyTree(*root);
  Teardown();
  routines_.Clear();
  ShutDownExtensions();
  store_.Flush();
  Log::SetEnabled(logWasEnabled_);
  gCurrent = nullptr;
}

Runtime& Runtime::Current() {
  // The assert is the only check. Code that may run without a runtime asks CurrentOrNull and tests
  // for null.
  assert(gCurrent && "no runtime");
  return *gCurrent;
}

Runtime* Runtime::CurrentOrNull() {
  return gCurrent;
}

void Runtime::StructureChanged() {
  // fetch_add returns the count before the addition, so the first version handed out is 1 and the
  // initial 0 is never reused. Relaxed order is enough, since the number only has to be unique and
  // guards no other data.
  structureVersion_ = gStructureVersions.fetch_add(1, std::memory_order_relaxed) + 1;
}

// ---- delayed calls and routines ----------------------------------------------------------

void Runtime::ScheduleInvoke(Component& owner, std::string_view name, double delay,
                             std::function<void()> call) {
  MainThread::Check("Invoke");
  if (owner.destroyed_) return;
  // The due time is on the scaled game clock: a delay of 1.5 asked for at time 12 comes due at
  // 13.5, which at a time scale of 0.5 is 3 real seconds away. A negative delay counts as 0.
  invokes_.Schedule(owner, name, time_.time + std::max(0.0, delay), std::move(call));
}

bool Runtime::HasInvoke(const Component& owner, std::string_view name) const {
  return invokes_.Has(owner, name);
}

RoutineClock Runtime::Clock() const {
  return {time_.frame, time_.time, time_.realTime};
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  MainThread::Check("StartRoutine");
  // Only the object's activity is tested here, not whether the component itself is enabled.
  if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
    Log::Error("Routine couldn't be started because the object '" + owner.gameObject().name() +
               "' is inactive");
    return 0;
  }
  return routines_.Start(owner, std::move(routine), Clock());
}

void Runtime::StopRoutine(const Component& owner, RoutineHandle handle) {
  routines_.Stop(owner, handle);
}

// ---- scenes ---------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
  scenes_.Register(std::move(name), buildIndex, std::move(builder));
}

void Runtime::LoadScene(std::string_view name) {
  scenes_.Request(name);
}

void Runtime::LoadScene(int buildIndex) {
  scenes_.Request(buildIndex);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
  return scenes_.RequestAsync(buildIndex);
}

void Runtime::AddSceneLoaded(const void* owner, SceneManager::LoadedListener listener) {
  scenes_.AddLoaded(owner, std::move(listener));
}

void Runtime::RemoveSceneLoaded(const void* owner) {
  scenes_.RemoveLoaded(owner);
}

void Runtime::ClearSceneForLoad() {
  // Survival is decided at the root, so a whole tree stays or goes together. RootObjects returns
  // its own list, which destroying trees does not disturb.
  for (GameObject* root : RootObjects())
    if (!root->surviveLoads_) DestroyTree(*root);
  Teardown();
}

// ---- the frame ------------------------------------------------------------------------------

void Runtime::SampleInput() {
  RawInput raw = inputSource_->Sample();
  bool wasHeld = input_.held;
  // A click that came and went between two samples is spread over two frames. The first reports
  // held and pressed, the second reports released; if the pointer is down again by then, it stays
  // held with neither a release nor a new press.
  if (input_.releaseNextFrame) {
    input_.releaseNextFrame = false;
    input_.held = raw.pointerHeld;
    input_.pressed = false;
    input_.released = !raw.pointerHeld;
  } else if (raw.clickedBetweenSamples && !wasHeld && !raw.pointerHeld) {
    input_.held = true;
    input_.pressed = true;
    input_.released = false;
    input_.releaseNextFrame = true;
  } else {
    input_.held = raw.pointerHeld;
    input_.pressed = raw.pointerHeld && !wasHeld;
    input_.released = !raw.pointerHeld && wasHeld;
  }
  std::vector<RawInput::Touch> touches = raw.touches;
  // With multi-touch off only the first touch counts, so touchCount is at most 1. The position
  // comes from the first touch, or from the pointer when there is none.
  if (!input_.multiTouch && touches.size() > 1) touches.resize(1);
  input_.position = !touches.empty() ? touches.front().position : raw.pointerPosition;
  input_.touchCount = static_cast<int>(touches.size());
  input_.keys = std::move(raw.keysPressed);
}

void Runtime::RunStarts() {
  std::vector<ActiveEntry> pending;
  // The list is swapped out so that a Start which activates other components adds to a fresh list,
  // not to the one being walked.
  pending.swap(pendingStart_);
  for (const ActiveEntry& e : pending) {
    if (!IsLive(e) || e.component->started_) continue;
    // Set before the call, so a second entry for the same component cannot start it twice.
    e.component->started_ = true;
    e.component->Start();
  }
  // Components a Start enabled wait for the next frame; otherwise the list keeps its room.
  if (pendingStart_.empty()) {
    pending.clear();
    pendingStart_.swap(pending);
  }
}

void Runtime::RunUpdates() {
  size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, because the list may grow during an Update and move its entries. Components added
    // past count wait for the next frame, and the started_ test keeps Update from running before
    // Start.
    ActiveEntry e = active_[i];
    if (IsLive(e) && e.component->started_) e.component->Update();
  }
}

void Runtime::RunFrame() {
  MainThread::Check("RunFrame");
  if (hasQuit_) return;
  // A negative delta counts as 0, so no clock runs backwards.
  double raw = std::max(0.0, clock_->NextDelta());
  ++time_.frame;
  time_.unscaledDelta = raw;
  // Only delta and time follow the scale: at 0.5, a frame of 0.02 s adds 0.01 to time and 0.02 to
  // unscaledTime and realTime.
  time_.delta = raw * time_.timeScale;
  time_.time += time_.delta;
  time_.unscaledTime += raw;
  time_.realTime += raw;

  // Part of this frame, so that delayed calls and routines started by the new scene's Awake and
  // OnEnable count from it.
  if (scenes_.loadPending()) scenes_.CarryOut(*this, [this] { ClearSceneForLoad(); });

  SampleInput();
  RunHooks(FramePhase::AnswersDue);
  mainQueue_.Drain();
  RunHooks(FramePhase::PointerDispatch);
  RunStarts();
  RunUpdates();
  // No delayed call comes due while time stands still.
  if (time_.timeScale > 0) invokes_.RunDue(time_.time);
  routines_.ResumeAll(Clock());
  RunHooks(FramePhase::Animation);
  Teardown();
  // Given real time, which keeps moving when the time scale is 0.
  store_.FlushWhenDue(time_.realTime);
  RunHooks(FramePhase::EndOfFrame);
}

void Runtime::RunFrames(int count) {
  for (int i = 0; i < count && !hasQuit_; ++i) RunFrame();
}

void Runtime::ForEachComponent(const std::function<void(Component&)>& visit) {
  // The pointers are gathered first because a visit may create objects and so move the list being
  // read. The second check skips components that an earlier visit destroyed; they must stay
  // allocated until the loop ends, so a visit must not lead to Teardown.
  std::vector<Component*> all;
  for (auto& object : objects_)
    if (!object->destroyed_)
      for (auto& c : object->components_)
        if (!c->destroyed_ && c->awoken_) all.push_back(c.get());
  for (Component* c : all)
    if (!c->destroyed_) visit(*c);
}

void Runtime::SetPaused(bool paused) {
  if (paused == background_ || hasQuit_) return;
  // Both flags feed one state, so it is read before and after the change. Sending a covered game
  // to the background gives true both times, and nobody is notified.
  const bool was = this->paused();
  background_ = paused;
  NotifyPause(was);
}

void Runtime::SetCovered(bool covered) {
  if (covered == covered_ || hasQuit_) return;
  const bool was = paused();
  covered_ = covered;
  NotifyPause(was);
}

void Runtime::NotifyPause(bool wasPaused) {
  const bool now = paused();
  if (now == wasPaused) return;
  ForEachComponent([now](Component& c) { c.OnApplicationPause(now); });
  // Indexes, as in ShutDownExtensions.
  for (size_t i = 0; i < extensions_.slots.size(); ++i)
    extensions_.slots[i].second->OnApplicationPause(now);
  // The app may be killed once paused: its values are on the disk before the pause returns.
  if (now) {
    store_.FlushWhenDue(time_.realTime);
    store_.WaitForWrites();
  }
}

void Runtime::Quit() {
  if (hasQuit_) return;
  // Everything hears of the quit while the scene is still whole. The store is flushed after the
  // objects and extensions are done, so what they save on the way out is written too.
  ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
  for (GameObject* root : RootObjects()) DestroyTree(*root);
  Teardown();
  ShutDownExtensions();
  store_.Flush();
  hasQuit_ = true;
}

void Runtime::SetScreen(int width, int height, float dpi, std::optional<Rect> safeArea) {
  screen_.width = width;
  screen_.height = height;
  screen_.dpi = dpi;
  // Leaving out the safe area resets an earlier one to the full screen: 1080 by 1920 gives {0, 0,
  // 1080, 1920}.
  screen_.safeArea =
      safeArea.value_or(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

void Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Runtime::RunHooks(FramePhase phase) {
  std::deque<std::function<void()>>& hooks = hooks_[static_cast<size_t>(phase)];
  // Hooks added meanwhile wait for the next frame.
  const size_t count = hooks.size();
  for (size_t i = 0; i < count; ++i) hooks[i]();
}

// ---- extensions -----------------------------------------------------------------------------

RuntimeExtension* Runtime::FindExtension(std::type_index type) const {
  for (const auto& [key, extension] : extensions_.slots)
    if (key == type) return extension.get();
  return nullptr;
}

RuntimeExtension& Runtime::AddExtension(std::type_index type,
                                        std::unique_ptr<RuntimeExtension> extension) {
  // The extension is already built when it arrives here. If its constructor asked for another one,
  // that one was added first and, as slots are emptied from the back, outlives it.
  extensions_.slots.emplace_back(type, std::move(extension));
  return *extensions_.slots.back().second;
}

void Runtime::ShutDownExtensions() {
  // Indexes: a shutdown may make an extension of its own.
  for (size_t i = 0; i < extensions_.slots.size(); ++i) extensions_.slots[i].second->OnShutdown();
}

}  // namespace engine
