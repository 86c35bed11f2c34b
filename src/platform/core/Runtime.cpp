#include "platform/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
// Game time is a sum of frame deltas; 0.3 s at 60 fps must come due on frame 18, not 19.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// A list of objects lent to one walk over the hierarchy. Walks nest (a callback may start one of
// its own), so each nesting level has its own list; the lists keep their capacity from walk to
// walk, and a walk allocates nothing once the runtime has seen a hierarchy as large.
class Runtime::ScratchList {
 public:
  explicit ScratchList(Runtime& runtime) : runtime_(runtime) {
    if (runtime_.scratchInUse_ == runtime_.scratch_.size()) runtime_.scratch_.emplace_back();
    list_ = &runtime_.scratch_[runtime_.scratchInUse_++];
    list_->clear();
  }
  ~ScratchList() { --runtime_.scratchInUse_; }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<GameObject*>& operator*() { return *list_; }
  std::vector<GameObject*>* operator->() { return list_; }

 private:
  Runtime& runtime_;
  std::vector<GameObject*>* list_;
};

Runtime::Runtime(RuntimeConfig config, FrameClock& clock, InputSource& input)
    : config_(std::move(config)),
      clock_(&clock),
      inputSource_(&input),
      store_(config_.dataDirectory ? KeyValueStore(*config_.dataDirectory) : KeyValueStore()),
      resources_(config_.resourceDirectory) {
  assert(gCurrent == nullptr && "one runtime at a time");
  gCurrent = this;
  MainThread::BindCurrentThread();
  Random::InitState(config_.seed);
  SetScreen(config_.screenWidth, config_.screenHeight, config_.dpi, config_.safeArea);
  store_.Open();
}

Runtime::~Runtime() {
  // Tear down without the quit notification: the app was not closed by the player.
  for (GameObject* root : RootObjects()) DestroyTree(*root);
  Teardown();
  routines_.clear();
  ShutDownExtensions();
  store_.Flush();
  gCurrent = nullptr;
}

Runtime& Runtime::Current() {
  assert(gCurrent && "no runtime");
  return *gCurrent;
}

Runtime* Runtime::CurrentOrNull() {
  return gCurrent;
}

// ---- objects ----------------------------------------------------------------------------

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
  MainThread::Check("CreateObject");
  StructureChanged();
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  if (building()) built_.push_back(&object);
  return object;
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime_(&runtime) {
  if (runtime_->buildDepth_++ == 0) first_ = runtime_->built_.size();
}

Runtime::BuildScope::~BuildScope() {
  if (--runtime_->buildDepth_ > 0) return;
  // An Awake here may open and close a scope of its own: it activates the entries it appends
  // and takes them back before this loop goes on. Indexes, as the list may reallocate.
  std::vector<GameObject*>& built = runtime_->built_;
  const size_t last = built.size();
  // Each component added lists its object again. A walk during which nothing was added, moved,
  // switched or destroyed has woken all it reaches, so an identical walk after it would do
  // nothing.
  const GameObject* walked = nullptr;
  std::uint64_t versionBefore = 0;
  for (size_t i = first_; i < last; ++i) {
    GameObject* object = built[i];
    if (!object || object->destroyed_) continue;
    if (object == walked && runtime_->structureVersion_ == versionBefore) continue;
    walked = object;
    versionBefore = runtime_->structureVersion_;
    runtime_->ActivateTree(*object);
  }
  built.resize(first_);
}

std::vector<GameObject*> Runtime::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_)
    if (!object->parent_ && !object->destroyed_) roots.push_back(object.get());
  return roots;
}

GameObject* Runtime::FindObject(std::string_view path) const {
  std::string_view head = path.substr(0, path.find('/'));
  std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : "";
  for (GameObject* root : RootObjects())
    if (root->name() == head) return rest.empty() ? root : root->Find(rest);
  return nullptr;
}

void Runtime::OnAttached(GameObject& object, Component& component) {
  if (building()) {
    built_.push_back(&object);
    return;
  }
  // Only the new component: the rest of the object is already awake, and the adder may still be
  // inside its own Awake, whose OnEnable must wait until that Awake returns.
  if (object.destroyed_ || !object.activeInHierarchy()) return;
  Awaken(component);
  if (component.enabled_ && !component.enabledCalled_ && !component.destroyed_ &&
      object.activeInHierarchy())
    Enable(component);
}

void Runtime::Awaken(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  component.awoken_ = true;
  component.Awake();
}

// Awake (once) and OnEnable for the object and its active descendants, components in the order
// they were added. A component whose Awake deactivates the object gets its OnEnable later.
void Runtime::ActivateTree(GameObject& object) {
  if (building() || object.destroyed_ || !object.activeInHierarchy()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // An Awake or OnEnable that deactivated the object holds the rest back until it comes back.
    if (!object.activeInHierarchy()) return;
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    Awaken(c);
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && object.activeInHierarchy()) Enable(c);
  }
  // The children as they were: the callbacks may add or remove some.
  if (object.children_.empty()) return;
  ScratchList children(*this);
  children->assign(object.children_.begin(), object.children_.end());
  for (GameObject* child : *children)
    if (object.activeInHierarchy() && child->activeSelf_) ActivateTree(*child);
}

void Runtime::DeactivateTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    StopRoutines(c);
    if (c.enabledCalled_) Disable(c);
  }
  if (object.children_.empty()) return;
  ScratchList children(*this);
  children->assign(object.children_.begin(), object.children_.end());
  for (GameObject* child : *children) DeactivateTree(*child);
}

void Runtime::Enable(Component& c) {
  c.enabledCalled_ = true;
  c.serial_ = nextSerial_++;
  active_.push_back({&c, c.serial_});
  if (!c.started_) pendingStart_.push_back({&c, c.serial_});
  c.OnEnable();
}

void Runtime::Disable(Component& c) {
  StructureChanged();
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled || c.destroyed_) return;
  StructureChanged();
  c.enabled_ = enabled;
  GameObject& object = c.gameObject();
  if (building() || !object.activeInHierarchy()) return;
  if (enabled) {
    Awaken(c);
    if (!c.enabledCalled_ && c.enabled_ && object.activeInHierarchy()) Enable(c);
  } else if (c.enabledCalled_) {
    Disable(c);
  }
}

void Runtime::DestroyObject(GameObject& object) {
  if (object.destroyed_) return;
  DestroyTree(object);
}

void Runtime::DestroyTree(GameObject& object) {
  if (object.destroyed_) return;
  StructureChanged();
  // OnDisable for everything that was active, then OnDestroy for everything that woke.
  if (object.activeInHierarchy()) DeactivateTree(object);
  ScratchList stack(*this), order(*this);
  stack->push_back(&object);
  while (!stack->empty()) {
    GameObject* o = stack->back();
    stack->pop_back();
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    order->push_back(o);
    stack->insert(stack->end(), o->children_.rbegin(), o->children_.rend());
  }
  for (GameObject* o : *order) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      StopRoutines(c);
      CancelInvokes(c, std::nullopt);
      c.destroyed_ = true;
      if (c.awoken_) c.OnDestroy();
    }
  }
  teardownNeeded_ = true;
}

void Runtime::DestroyComponent(Component& c) {
  if (c.destroyed_) return;
  StructureChanged();
  StopRoutines(c);
  CancelInvokes(c, std::nullopt);
  if (c.enabledCalled_) Disable(c);
  c.destroyed_ = true;
  if (c.awoken_) c.OnDestroy();
  teardownNeeded_ = true;
}

void Runtime::DiscardObjectsSince(size_t mark) {
  // Children first is not needed: DestroyTree marks whole subtrees and skips what is marked.
  for (size_t i = mark; i < objects_.size(); ++i) DestroyTree(*objects_[i]);
}

void Runtime::MarkSurvivor(GameObject& object) {
  if (object.parent_) {
    Log::Error("DontDestroyOnLoad only works for root objects: " + object.name());
    return;
  }
  object.surviveLoads_ = true;
}

bool Runtime::IsLive(const ActiveEntry& e) const {
  return e.component->enabledCalled_ && e.component->serial_ == e.serial;
}

// Step 9, and whenever the runtime ends: frees what was destroyed. Every list that points at an
// object or a component forgets it first.
void Runtime::Teardown() {
  // Entries of components that went inactive are dropped here, so the lists stay short.
  std::erase_if(active_, [this](const ActiveEntry& e) { return !IsLive(e); });
  std::erase_if(pendingStart_, [this](const ActiveEntry& e) { return !IsLive(e); });
  if (!teardownNeeded_) return;
  teardownNeeded_ = false;
  StructureChanged();
  CompactRoutines();
  for (GameObject*& object : built_)
    if (object && object->destroyed_) object = nullptr;
  for (auto& object : objects_) {
    std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
    if (object->destroyed_) {
      if (object->parent_ && !object->parent_->destroyed_)
        std::erase(object->parent_->children_, object.get());
    }
  }
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

// ---- delayed calls --------------------------------------------------------------------------

void Runtime::ScheduleInvoke(Component& owner, std::string_view name, double delay,
                             std::function<void()> call) {
  MainThread::Check("Invoke");
  if (owner.destroyed_) return;
  invokes_.push_back({&owner, std::string(name), time_.time + std::max(0.0, delay),
                      nextInvokeOrder_++, std::move(call)});
}

void Runtime::CancelInvokes(const Component& owner, std::optional<std::string_view> name) {
  std::erase_if(invokes_, [&](const PendingInvoke& p) {
    return p.owner == &owner && (!name || p.name == *name);
  });
}

bool Runtime::HasInvoke(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const PendingInvoke& p) { return p.owner == &owner && p.name == name; });
}

void Runtime::RunInvokes() {
  // No call comes due while time stands still.
  if (time_.timeScale <= 0) return;
  // Calls scheduled by the calls run here wait for the next frame.
  std::uint64_t horizon = nextInvokeOrder_;
  for (;;) {
    auto next = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
      if (it->order >= horizon || it->due > time_.time + kTimeEpsilon) continue;
      if (next == invokes_.end() || it->due < next->due ||
          (it->due == next->due && it->order < next->order))
        next = it;
    }
    if (next == invokes_.end()) return;
    std::function<void()> call = std::move(next->call);
    invokes_.erase(next);
    call();
  }
}

// ---- routines -------------------------------------------------------------------------------

RoutineClock Runtime::Clock() const {
  return {time_.frame, time_.time, time_.realTime};
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  MainThread::Check("StartRoutine");
  if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
    Log::Error("Routine couldn't be started because the object '" + owner.gameObject().name() +
               "' is inactive");
    return 0;
  }
  if (!routine.valid()) return 0;
  RoutineHandle handle = nextRoutine_++;
  routines_.push_back(
      std::make_unique<RoutineEntry>(RoutineEntry{&owner, handle, std::move(routine)}));
  RoutineEntry* entry = routines_.back().get();
  RoutineClock clock = Clock();
  ++routineDepth_;
  bool finished = entry->routine.Step(clock);
  --routineDepth_;
  if (finished) entry->alive = false;
  if (routineDepth_ == 0) CompactRoutines();
  return finished ? 0 : handle;
}

void Runtime::StopRoutine(const Component& owner, RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->owner == &owner && r->handle == handle) r->alive = false;
  if (routineDepth_ == 0) CompactRoutines();
}

void Runtime::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->alive = false;
  if (routineDepth_ == 0) CompactRoutines();
}

// A routine's frame is only freed when no routine body is running, so a routine may stop itself
// (or deactivate its own object) safely.
void Runtime::CompactRoutines() {
  if (routineDepth_ > 0) return;
  std::erase_if(routines_, [](const auto& r) { return !r->alive; });
}

void Runtime::RunRoutines() {
  RoutineClock clock = Clock();
  size_t count = routines_.size();
  ++routineDepth_;
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry* r = routines_[i].get();
    if (!r->alive) continue;
    if (r->routine.Step(clock)) r->alive = false;
  }
  --routineDepth_;
  CompactRoutines();
}

// ---- scenes ---------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
  scenes_.push_back({{std::move(name), buildIndex}, std::move(builder)});
}

void Runtime::LoadScene(std::string_view name) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].info.name == name) {
      pendingLoad_ = i;
      return;
    }
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
}

void Runtime::LoadScene(int buildIndex) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].info.buildIndex == buildIndex) {
      pendingLoad_ = i;
      return;
    }
  Log::Error("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it is not registered");
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  LoadScene(buildIndex);
  if (pendingLoad_ && scenes_[*pendingLoad_].info.buildIndex == buildIndex)
    pendingAsync_.push_back(op);
  return op;
}

void Runtime::AddSceneLoaded(const void* owner, SceneManager::LoadedListener listener) {
  sceneLoaded_.emplace_back(owner, std::move(listener));
}

void Runtime::RemoveSceneLoaded(const void* owner) {
  std::erase_if(sceneLoaded_, [owner](const auto& entry) { return entry.first == owner; });
}

void Runtime::CarryOutSceneLoad() {
  if (!pendingLoad_) return;
  const SceneEntry& scene = scenes_[*pendingLoad_];
  pendingLoad_.reset();
  for (GameObject* root : RootObjects())
    if (!root->surviveLoads_) DestroyTree(*root);
  Teardown();
  activeScene_ = scene.info;
  {
    BuildScope build(*this);
    scene.builder(*this);
  }
  std::vector<std::shared_ptr<AsyncOperation>> done;
  done.swap(pendingAsync_);
  for (auto& op : done) op->isDone = true;
  auto listeners = sceneLoaded_;
  for (auto& [owner, listener] : listeners) listener(activeScene_);
}

// ---- the frame ------------------------------------------------------------------------------

void Runtime::SampleInput() {
  RawInput raw = inputSource_->Sample();
  bool wasHeld = input_.held;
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
  if (!input_.multiTouch && touches.size() > 1) touches.resize(1);
  input_.position = !touches.empty() ? touches.front().position : raw.pointerPosition;
  input_.touchCount = static_cast<int>(touches.size());
  input_.keys = std::move(raw.keysPressed);
}

void Runtime::RunStarts() {
  std::vector<ActiveEntry> pending;
  pending.swap(pendingStart_);
  for (const ActiveEntry& e : pending) {
    if (!IsLive(e) || e.component->started_) continue;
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
    ActiveEntry e = active_[i];
    if (IsLive(e) && e.component->started_) e.component->Update();
  }
}

void Runtime::RunFrame() {
  MainThread::Check("RunFrame");
  if (hasQuit_) return;
  double raw = std::max(0.0, clock_->NextDelta());
  ++time_.frame;
  time_.unscaledDelta = raw;
  time_.delta = raw * time_.timeScale;
  time_.time += time_.delta;
  time_.unscaledTime += raw;
  time_.realTime += raw;

  // Part of this frame, so that delayed calls and routines started by the new scene's Awake and
  // OnEnable count from it.
  CarryOutSceneLoad();

  SampleInput();
  mainQueue_.Drain();
  RunHooks(FramePhase::PointerDispatch);
  RunStarts();
  RunUpdates();
  RunInvokes();
  RunRoutines();
  RunHooks(FramePhase::Animation);
  Teardown();
  if (store_.Dirty()) store_.Flush();
  RunHooks(FramePhase::EndOfFrame);
}

void Runtime::RunFrames(int count) {
  for (int i = 0; i < count && !hasQuit_; ++i) RunFrame();
}

void Runtime::ForEachComponent(const std::function<void(Component&)>& visit) {
  std::vector<Component*> all;
  for (auto& object : objects_)
    if (!object->destroyed_)
      for (auto& c : object->components_)
        if (!c->destroyed_ && c->awoken_) all.push_back(c.get());
  for (Component* c : all)
    if (!c->destroyed_) visit(*c);
}

void Runtime::SetPaused(bool paused) {
  if (paused == paused_ || hasQuit_) return;
  paused_ = paused;
  ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
  if (paused && store_.Dirty()) store_.Flush();
}

void Runtime::Quit() {
  if (hasQuit_) return;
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
  extensions_.slots.emplace_back(type, std::move(extension));
  return *extensions_.slots.back().second;
}

void Runtime::ShutDownExtensions() {
  // Indexes: a shutdown may make an extension of its own.
  for (size_t i = 0; i < extensions_.slots.size(); ++i) extensions_.slots[i].second->OnShutdown();
}

}  // namespace engine
