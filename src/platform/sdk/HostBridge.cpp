/*
 * Forwards calls by name to the host platform and leaves a trace record of them. Static reads,
 * static calls and constructions go to the installed backend; Call and Get go straight to the
 * object they are given. The order is thread check, record, forward, so the record stands even
 * when the answer is none.
 */
#include "platform/sdk/HostBridge.h"

#include <string>
#include <utility>

#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"

namespace engine {
namespace {

std::shared_ptr<HostBackend>& Slot() {
  static std::shared_ptr<HostBackend> backend = std::make_shared<NoHost>();
  return backend;
}

void Record(std::string_view className, std::string_view member, HostArgs args) {
  // Arguments are turned into JSON only while a trace is active; an object argument appears as its
  // class name.
  if (!Trace::Active()) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const HostValue& arg : args) list.push_back(arg.ToTrace());
  Trace::Emit("host", {{"class", std::string(className)},
                       {"method", std::string(member)},
                       {"args", std::move(list)}});
}

}  // namespace

std::optional<HostValue> HostBridge::GetStatic(std::string_view className, std::string_view field) {
  MainThread::Check("HostBridge.GetStatic");
  Record(className, field, {});
  return backend().GetStatic(className, field);
}

std::optional<HostValue> HostBridge::CallStatic(std::string_view className, std::string_view method,
                                                const std::vector<HostValue>& args) {
  MainThread::Check("HostBridge.CallStatic");
  Record(className, method, args);
  return backend().CallStatic(className, method, args);
}

HostRef HostBridge::New(std::string_view className, const std::vector<HostValue>& args) {
  MainThread::Check("HostBridge.New");
  Record(className, ConstructorName, args);
  return backend().New(className, args);
}

std::optional<HostValue> HostBridge::Call(const HostRef& object, std::string_view method,
                                          const std::vector<HostValue>& args) {
  MainThread::Check("HostBridge.Call");
  // Must come before Record, which is given the object's class name.
  if (!object) return std::nullopt;
  Record(object->className(), method, args);
  return object->Call(method, args);
}

std::optional<HostValue> HostBridge::Get(const HostRef& object, std::string_view field) {
  MainThread::Check("HostBridge.Get");
  if (!object) return std::nullopt;
  Record(object->className(), field, {});
  return object->Get(field);
}

HostRef HostBridge::CurrentActivity() {
  // Goes through GetStatic, so each call is traced and reads the field afresh. No answer and an
  // answer that isn't an object both give null.
  std::optional<HostValue> activity = GetStatic(PlayerClass, "currentActivity");
  return activity ? activity->AsObject() : nullptr;
}

void HostBridge::SetBackend(std::shared_ptr<HostBackend> backend) {
  MainThread::Check("HostBridge.SetBackend");
  Slot() = backend ? std::move(backend) : std::make_shared<NoHost>();
}

// The reference is good only until SetBackend replaces the backend.
HostBackend& HostBridge::backend() {
  return *Slot();
}

}  // namespace engine
