#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/MainThread.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Store.h"

namespace engine {

// Gives the runtime the length of each frame.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double NextDelta() = 0;  // seconds
};

// The measured time between frames, capped at a third of a second so that a stall (a debugger,
// a window drag) does not make game time jump: the desktop's clock.
class RealTimeClock final : public FrameClock {
 public:
  double NextDelta() override;

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

// Exactly 1/fps a frame: the simulator's and the tests' clock.
class FixedStepClock final : public FrameClock {
 public:
  explicit FixedStepClock(double fps = 60) : delta_(1.0 / fps) {}
  double NextDelta() override { return delta_; }

 private:
  double delta_;
};

// What the runtime is told of the app it runs. The platform names no game: the game's set-up
// fills in its name and folders.
struct RuntimeConfig {
  // The app's short name, which tags the store file (see KeyValueStore); needed with a data
  // directory.
  std::string appName;
  // Where the store lives; none keeps it in memory (tests).
  std::optional<std::filesystem::path> dataDirectory;
  std::uint32_t seed = 1;
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 420;
  std::optional<Rect> safeArea;  // the whole screen when none
  // The resources folder; empty for none, where every resource is missing.
  std::filesystem::path resourceDirectory;
  // The device's date and time at start-up, for a run that must read the same every time (the
  // simulator): the date then moves with the runtime's clock. None reads the system clock.
  std::optional<std::chrono::system_clock::time_point> startDate;
};

// Extra work the platform's systems hook into the frame. Hooks of one phase run in the order they
// were added; a hook added while its phase runs first runs in the next frame.
enum class FramePhase {
  // step 2, before the posted work runs: a service whose answers are due on the game clock
  // waits here until they have been posted, so they run in this frame's drain
  AnswersDue,
  PointerDispatch,  // step 3: UI pointer events, before any Update
  Animation,        // step 8: after routines resume, before destroyed objects are torn down
  EndOfFrame,       // after the store write: rebuild what is drawn, then draw or record
};
inline constexpr size_t kFramePhaseCount = 4;

// Per-runtime state of a layer above core (the tween layer's running tweens, for instance). Core
// knows nothing of the layers above it: a layer makes its extension on first use through
// Runtime::Extension, hooks its work into the frame from the extension's constructor, and lets
// the runtime own it.
class RuntimeExtension {
 public:
  virtual ~RuntimeExtension() = default;
  // The runtime is ending (Quit, and again when it is destroyed): every object has been torn down
  // and the store is about to be written for the last time. Drop whatever refers to the scene.
  virtual void OnShutdown() {}
  // The app goes to the background (true) or comes back (false), after the components heard it.
  virtual void OnApplicationPause(bool /*paused*/) {}
};

// The engine: owns every scene object, runs the frame, and holds time, input, the screen, the
// store, scenes, resources and the extensions of the layers above. One runtime is current at a
// time; the game's static views (Time, Input, PlayerPrefs, SceneManager, ...) read the current one.
//
// One frame:
//  0. a scene load requested during the previous frame is carried out;
//  1. input is sampled; 2. work posted from other threads runs; 3. UI pointer dispatch;
//  4. Start for components that became active since the last frame, in activation order;
//  5. Update for active, started components, in activation order;
//  6. delayed calls that came due, by due time then scheduling order;
//  7. routines resume; 8. animation hooks (the tween layer advances its tweens);
//  9. destroyed objects are torn down;
//  10. the store is written if anything changed; 11. end-of-frame hooks (drawing, recording).
class Runtime {
 public:
  Runtime(RuntimeConfig config, FrameClock& clock, InputSource& input);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* CurrentOrNull();

  void RunFrame();
  void RunFrames(int count);

  // Objects. While a build scope is open, Awake and OnEnable of new objects and components wait
  // until the scope closes and then run in hierarchy order, so that builders can set fields first.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  class BuildScope {
   public:
    explicit BuildScope(Runtime& runtime);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    // Takes back every object made since this scope opened, before any of them woke: a builder
    // that fails half way (a template loader) leaves nothing behind. The one way for code
    // outside the runtime to destroy objects without their own Destroy.
    void Discard();

   private:
    Runtime* runtime_;
    size_t first_ = 0;       // this scope's first entry in built_, when it is the outermost
    size_t objectMark_ = 0;  // objects_ is in creation order until teardown
  };
  bool building() const { return buildDepth_ > 0; }
  std::vector<GameObject*> RootObjects() const;
  // Changes whenever an object or a component is added, moved, switched on or off, or destroyed,
  // and never repeats within the process (another runtime draws from the same count): a list of
  // what the scene holds, kept with the version it was made at, is still good while it matches.
  std::uint64_t structureVersion() const { return structureVersion_; }
  // How many objects the runtime holds, live or waiting for teardown: what a build that was
  // taken back (BuildScope::Discard) must leave unchanged until the end of the frame.
  size_t ObjectMark() const { return objects_.size(); }
  // A live object by path from the roots: "Canvas/Panel/Button".
  GameObject* FindObject(std::string_view path) const;

  // App state. The app is paused while it is in the background, and while a screen of its own
  // covers the game (a full-screen ad): components and extensions hear OnApplicationPause when
  // the two together change, so returning from the background to a covered game is no resume.
  void SetPaused(bool paused);
  void SetCovered(bool covered);
  bool paused() const { return background_ || covered_; }
  bool covered() const { return covered_; }
  void SetFocused(bool focused) { focused_ = focused; }
  bool focused() const { return focused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The quit notification, then OnDisable and OnDestroy of everything, then a last store write.
  void Quit();
  bool hasQuit() const { return hasQuit_; }

  // Scenes.
  void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  const SceneInfo& activeScene() const { return scenes_.active(); }
  void AddSceneLoaded(const void* owner, SceneManager::LoadedListener listener);
  void RemoveSceneLoaded(const void* owner);

  // Screen, as the front end reports it.
  void SetScreen(int width, int height, float dpi, std::optional<Rect> safeArea = std::nullopt);

  void AddFrameHook(FramePhase phase, std::function<void()> hook);

  // The runtime's extension of type T, made as T(Runtime&) on first use and owned until the
  // runtime ends: it outlives every object, and extensions go in the reverse order of their
  // making.
  template <class T>
  T& Extension() {
    static_assert(std::is_base_of_v<RuntimeExtension, T>, "an extension derives RuntimeExtension");
    if (RuntimeExtension* found = FindExtension(typeid(T))) return static_cast<T&>(*found);
    return static_cast<T&>(AddExtension(typeid(T), std::make_unique<T>(*this)));
  }

  KeyValueStore& store() { return store_; }
  Resources& resources() { return resources_; }
  WorkQueue& mainQueue() { return mainQueue_; }
  const RuntimeConfig& config() const { return config_; }

  struct TimeState {
    std::int64_t frame = 0;  // frames begun; 0 before the first
    double delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0, realTime = 0;
    float timeScale = 1;
    int targetFrameRate = -1;
  };
  struct InputState {
    bool held = false, pressed = false, released = false;
    bool releaseNextFrame = false;  // a click that came and went between two samples
    Vec2 position;
    std::vector<std::string> keys;
    int touchCount = 0;
    bool multiTouch = true;
  };
  struct ScreenState {
    int width = 0, height = 0;
    float dpi = 0;
    Rect safeArea;
    int sleepTimeout = -2;
  };
  // Read-only: the frame writes them, and the few settings the game may change go through the
  // static views (Time.SetTimeScale, Application.SetTargetFrameRate, Input.SetMultiTouchEnabled,
  // Screen.SetSleepTimeout) or SetScreen.
  const TimeState& timeState() const { return time_; }
  const InputState& inputState() const { return input_; }
  const ScreenState& screenState() const { return screen_; }

 private:
  // The component services below are reached only through the operations of Component and
  // GameObject and the scene functions (Destroy, DontDestroyOnLoad): they keep the lifecycle's
  // bookkeeping, which no other code may skip.
  friend class Component;
  friend class GameObject;
  friend void DontDestroyOnLoad(GameObject& object);
  friend void Destroy(GameObject& object);
  friend void Destroy(Component& component);
  // The static views' setters, which write one setting each into the state above.
  friend class Application;
  friend class Input;
  friend class Screen;
  friend class Time;
  class ScratchList;

  void Awaken(Component& component);
  void ScheduleInvoke(Component& owner, std::string_view name, double delay,
                      std::function<void()> call);
  void CancelInvokes(const Component& owner, std::optional<std::string_view> name) {
    invokes_.Cancel(owner, name);
  }
  bool HasInvoke(const Component& owner, std::string_view name) const;
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const Component& owner, RoutineHandle handle);
  void StopRoutines(const Component& owner) { routines_.StopAll(owner); }
  void SetComponentEnabled(Component& component, bool enabled);
  void DestroyObject(GameObject& object);
  void DestroyComponent(Component& component);
  void MarkSurvivor(GameObject& object);
  void DiscardObjectsSince(size_t mark);

  struct ActiveEntry {
    Component* component;
    std::uint64_t serial;
  };

  // Extensions leave last made, first gone.
  struct ExtensionSlots {
    ExtensionSlots() = default;
    ~ExtensionSlots() {
      while (!slots.empty()) slots.pop_back();
    }
    ExtensionSlots(const ExtensionSlots&) = delete;
    ExtensionSlots& operator=(const ExtensionSlots&) = delete;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeExtension>>> slots;
  };

  RuntimeExtension* FindExtension(std::type_index type) const;
  RuntimeExtension& AddExtension(std::type_index type, std::unique_ptr<RuntimeExtension> extension);
  void RunHooks(FramePhase phase);
  void ShutDownExtensions();
  void StructureChanged();
  void OnAttached(GameObject& object, Component& component);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void Enable(Component& component);
  void Disable(Component& component);
  void DestroyTree(GameObject& object);
  void Teardown();
  void ClearSceneForLoad();
  void SampleInput();
  void RunStarts();
  void RunUpdates();
  void ForEachComponent(const std::function<void(Component&)>& visit);
  // Inline: Start, Update and Teardown ask it of every entry of every frame.
  bool IsLive(const ActiveEntry& entry) const {
    return entry.component->enabledCalled_ && entry.component->serial_ == entry.serial;
  }
  RoutineClock Clock() const;

  RuntimeConfig config_;
  FrameClock* clock_;
  InputSource* inputSource_;
  TimeState time_;
  InputState input_;
  ScreenState screen_;
  KeyValueStore store_;
  Resources resources_;
  WorkQueue mainQueue_;
  // Before the objects, so that every extension outlives them: a component's destructor may still
  // reach one (a tween handle killing its tween).
  ExtensionSlots extensions_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<ActiveEntry> active_;
  std::vector<ActiveEntry> pendingStart_;
  std::uint64_t nextSerial_ = 1;
  InvokeScheduler invokes_;
  RoutineScheduler routines_;
  bool teardownNeeded_ = false;

  std::deque<std::vector<GameObject*>> scratch_;  // see ScratchList; a deque keeps them in place
  size_t scratchInUse_ = 0;

  // Bumps whenever an object or a component is added, moved, switched on or off, or destroyed.
  std::uint64_t structureVersion_ = 0;
  bool logWasEnabled_ = true;  // the process's log switch before this run, given back at its end
  int buildDepth_ = 0;
  // Objects made while a scope is open, listed again for each component added, waiting for the
  // scope to close. A scope that an Awake opens meanwhile lists after them. Teardown clears the
  // entries of what it frees.
  std::vector<GameObject*> built_;

  SceneLoader scenes_;

  // A deque, so that a hook adding another does not move the one that is running.
  std::array<std::deque<std::function<void()>>, kFramePhaseCount> hooks_;

  void NotifyPause(bool wasPaused);

  bool background_ = false;
  bool covered_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
};

}  // namespace engine
