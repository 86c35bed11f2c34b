#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}
Runtime& Component::runtime() const {
  return owner_->runtime();
}

void Component::SetEnabled(bool enabled) {
  runtime().SetComponentEnabled(*this, enabled);
}

// Registering a name again replaces its call, so names stay unique in the list.
void Component::RegisterMethod(std::string name, std::function<void()> method) {
  for (Method& m : methods_)
    if (m.name == name) {
      m.call = std::move(method);
      return;
    }
  methods_.push_back({std::move(name), std::move(method)});
}

void Component::Invoke(std::string_view methodName, float delaySeconds) {
  auto it = std::find_if(methods_.begin(), methods_.end(),
                         [&](const Method& m) { return m.name == methodName; });
  if (it == methods_.end()) {
    Log::Error("Trying to Invoke method: " + gameObject().name() + "." + std::string(methodName) +
               " couldn't be called.");
    return;
  }
  runtime().ScheduleInvoke(*this, methodName, delaySeconds, it->call);
}

// Skips the registered list: the name serves here as the key for CancelInvoke and IsInvoking.
void Component::Invoke(std::string_view methodName, float delaySeconds,
                       std::function<void()> call) {
  runtime().ScheduleInvoke(*this, methodName, delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view methodName) {
  runtime().CancelInvokes(*this, methodName);
}

void Component::CancelInvoke() {
  // nullopt in place of a name selects every pending call of this component.
  runtime().CancelInvokes(*this, std::nullopt);
}

bool Component::IsInvoking(std::string_view methodName) const {
  return runtime().HasInvoke(*this, methodName);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return runtime().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  runtime().StopRoutine(*this, handle);
}

void Component::StopAllRoutines() {
  runtime().StopRoutines(*this);
}

}  // namespace engine
