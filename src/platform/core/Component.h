#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

// A behaviour attached to a scene object. The runtime calls the lifecycle steps at the moments
// the frame order fixes; see Runtime for the order within a frame.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;

  // A disabled component gets no Update and counts as inactive, like a switched-off behaviour.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }

  // Delayed calls by method name, counted in game time. Methods are registered once (usually in
  // the constructor); Invoke with an unregistered name logs an error and schedules nothing.
  void RegisterMethod(std::string name, std::function<void()> method);
  void Invoke(std::string_view methodName, float delaySeconds);
  void Invoke(std::string_view methodName, float delaySeconds, std::function<void()> call);
  void CancelInvoke(std::string_view methodName);
  void CancelInvoke();  // every pending call of this component
  bool IsInvoking(std::string_view methodName) const;

  // Timed routines: the body runs at once up to its first wait. Stopped when the object goes
  // inactive or is destroyed. On an inactive object: an error line and nothing runs.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Runtime;

  GameObject* owner_ = nullptr;  // the object that owns this component
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;    // OnDestroy ran or is about to
  std::uint64_t serial_ = 0;  // activation serial: orders Start and Update
  // A component registers a handful of methods at most: a list searched in order is cheaper to
  // build and to search than a hash map.
  struct Method {
    std::string name;
    std::function<void()> call;
  };
  std::vector<Method> methods_;
};

}  // namespace engine
