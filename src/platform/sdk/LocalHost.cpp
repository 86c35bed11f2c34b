/*
 * Answers the game's host calls from a table of LocalObjects that the constructor fills. Static
 * reads, static calls and construction first find the class by name, then leave the member lookup
 * and the check of argument kinds to that LocalObject. Method bodies capture shared pointers to
 * the settings, the store or the object they hand out, not the LocalHost itself, so an object a
 * caller still holds keeps answering after the backend is gone. An unknown class or member ends in
 * an error line and an empty answer.
 */
#include "platform/sdk/LocalHost.h"

#include <cstdint>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Store.h"
#include "platform/sdk/HostBridge.h"

namespace engine {
namespace {

using K = HostKind;
constexpr std::string_view ActivityClass = "android.app.Activity";

// What a method without a result answers.
std::optional<HostValue> Done() {
  // An optional that holds the null value: the call worked and has nothing to return. std::nullopt
  // would tell the caller that the call itself failed.
  return HostValue();
}

std::shared_ptr<LocalObject> MakeActivityManager(
    std::shared_ptr<const LocalHost::Settings> settings) {
  auto manager = std::make_shared<LocalObject>("android.app.ActivityManager");
  manager->Method("getMemoryInfo", {K::Object},
                  [settings](HostArgs args) -> std::optional<HostValue> {
                    // The signature has already been checked, so there is exactly one argument and
                    // it is an object. A null reference would have been of kind Null and refused
                    // earlier, which is why the error text can use given.
                    HostRef given = args[0].AsObject();
                    auto* info = dynamic_cast<LocalObject*>(given.get());
                    // The cast turns away foreign HostObjects, the name check other LocalObjects.
                    // Without the name check an activity passed by mistake would simply gain the
                    // two fields, since Set adds what is missing.
                    if (!info || info->className() != LocalHost::MemoryInfoClass) {
                      Log::Error("Host: android.app.ActivityManager.getMemoryInfo takes a " +
                                 std::string(LocalHost::MemoryInfoClass) + ", not a " +
                                 std::string(given->className()));
                      return std::nullopt;
                    }
                    // Read anew on each call. The caller's own object is filled in place, so the
                    // figures are found in its fields and not in the result.
                    RamFigures ram = settings->ram();
                    info->Set("totalMem", ram.total).Set("availMem", ram.available);
                    return Done();
                  });
  return manager;
}

std::shared_ptr<LocalObject> MakeRuntimeObject(
    std::shared_ptr<const LocalHost::Settings> settings) {
  auto runtime = std::make_shared<LocalObject>("java.lang.Runtime");
  // Makes the body for one heap figure, chosen by member pointer. Each call takes a new reading of
  // RAM and heap, so "totalMemory" and "freeMemory" asked one after the other may describe
  // different moments.
  auto figure = [settings](std::int64_t HeapFigures::*member) {
    return [settings, member](HostArgs) -> std::optional<HostValue> {
      return HostValue(settings->heap(settings->ram()).*member);
    };
  };
  runtime->Method("maxMemory", {}, figure(&HeapFigures::max))
      .Method("totalMemory", {}, figure(&HeapFigures::total))
      .Method("freeMemory", {}, figure(&HeapFigures::free));
  return runtime;
}

std::shared_ptr<LocalObject> MakeInitializer() {
  auto initializer = std::make_shared<LocalObject>(std::string(LocalHost::InitializerClass));
  // One body serves all three methods, but their signatures still count: "updateWaitTime" called
  // with an Int instead of a Long is refused before this runs.
  auto answer = [](HostArgs) { return Done(); };
  initializer->Method("CurrentLoadedScene", {K::Object, K::Text, K::Text, K::Text}, answer)
      .Method("SetHandler", {K::Object}, answer)
      .Method("updateWaitTime", {K::Long}, answer);
  return initializer;
}

std::shared_ptr<LocalObject> MakePreferences(const LocalHost::Settings& settings) {
  auto store = std::make_shared<KeyValueStore>();
  // The bodies below copy the store pointer, so the choice between the plain store and the one in
  // the data directory, and its opening, must be finished before they are made.
  if (settings.dataDirectory) {
    store = std::make_shared<KeyValueStore>(*settings.dataDirectory / "host",
                                            LocalHost::PreferencesClass);
    store->Open();
  }
  auto preferences = std::make_shared<LocalObject>(std::string(LocalHost::PreferencesClass));
  preferences
      ->Method("getInt", {K::Text, K::Int},
               [store](HostArgs args) -> std::optional<HostValue> {
                 // The second argument is the default handed to the store. Both dereferences rely
                 // on the {Text, Int} signature: with other kinds AsText or AsInt would have
                 // nothing to point to.
                 return HostValue(store->GetInt(*args[0].AsText(), *args[1].AsInt()));
               })
      .Method("putInt", {K::Text, K::Int},
              [store](HostArgs args) {
                // No Flush here: writing out is left to "apply", so several puts can share one
                // write.
                store->SetInt(*args[0].AsText(), *args[1].AsInt());
                return Done();
              })
      .Method("apply", {}, [store](HostArgs) {
        store->Flush();  // a failure is its own error line; the values stay in memory
        return Done();
      });
  return preferences;
}

// A static "getInstance"(activity) that makes its instance on the first call and hands out the
// same one after.
LocalObject::Body Singleton(std::function<std::shared_ptr<LocalObject>()> make) {
  // The outer pointer is the slot, the inner one the instance. std::function copies its target
  // when it is copied, and through the outer pointer all copies share one slot; a plain inner
  // pointer would let each copy make an instance of its own.
  auto instance = std::make_shared<std::shared_ptr<LocalObject>>();
  return [instance, make = std::move(make)](HostArgs) -> std::optional<HostValue> {
    if (!*instance) *instance = make();
    return HostValue(HostRef(*instance));
  };
}

}  // namespace

// settings_ must be set before the two Add calls, which capture it in the method bodies.
LocalHost::LocalHost(Settings settings)
    : settings_(std::make_shared<const Settings>(std::move(settings))) {
  AddDeviceClasses();
  AddMakerClasses();
}

LocalHost::~LocalHost() = default;

LocalObject& LocalHost::AddClass(std::string name) {
  // The name is copied here because it is moved into the map key below. The returned reference
  // stays good while the map holds this entry; adding the same name again replaces the object and
  // ends it.
  auto entry = std::make_shared<LocalObject>(name);
  LocalObject& added = *entry;
  classes_.insert_or_assign(std::move(name), std::move(entry));
  return added;
}

// The map's std::less<> lets a string_view be looked up without building a string. The pointer is
// still owned by classes_.
LocalObject* LocalHost::FindClass(std::string_view name) {
  auto found = classes_.find(name);
  if (found != classes_.end()) return found->second.get();
  Log::Error("Host: no class " + std::string(name));
  return nullptr;
}

void LocalHost::AddDeviceClasses() {
  // Manager and activity are made once, so repeated reads of "currentActivity" and repeated
  // "getSystemService" calls give the same objects.
  std::shared_ptr<LocalObject> manager = MakeActivityManager(settings_);
  auto activity = std::make_shared<LocalObject>(std::string(ActivityClass));
  activity->Method("getSystemService", {K::Text}, [manager](HostArgs args) {
    // As on the phone, a service the activity does not know is null.
    return *args[0].AsText() == "activity" ? HostValue(HostRef(manager)) : HostValue();
  });
  AddClass(std::string(HostBridge::PlayerClass)).Set("currentActivity", HostRef(activity));

  AddClass(std::string(MemoryInfoClass))
      .Method(std::string(HostBridge::ConstructorName), {}, [](HostArgs) {
        auto info = std::make_shared<LocalObject>(std::string(MemoryInfoClass));
        // The fields exist from the start, so reading them before "getMemoryInfo" gives 0 and not
        // an error line. The explicit 64-bit type makes them Long rather than Int.
        info->Set("totalMem", std::int64_t{0}).Set("availMem", std::int64_t{0});
        return std::optional<HostValue>(HostRef(info));
      });
  std::shared_ptr<LocalObject> runtime = MakeRuntimeObject(settings_);
  AddClass("java.lang.Runtime").Method("getRuntime", {}, [runtime](HostArgs) {
    return std::optional<HostValue>(HostRef(runtime));
  });
  AddClass("android.os.Build$VERSION").Set("SDK_INT", settings_->apiLevel);
}

void LocalHost::AddMakerClasses() {
  // Neither instance is made here. The preferences store in particular is opened only at the first
  // "getInstance", so a run that never asks for it does not open it.
  AddClass(std::string(InitializerClass))
      .Method("getInstance", {K::Object}, Singleton(MakeInitializer));
  AddClass(std::string(PreferencesClass))
      .Method("getInstance", {K::Object},
              Singleton([settings = settings_] { return MakePreferences(*settings); }));
}

std::optional<HostValue> LocalHost::GetStatic(std::string_view className, std::string_view field) {
  LocalObject* found = FindClass(className);
  return found ? found->Get(field) : std::nullopt;
}

std::optional<HostValue> LocalHost::CallStatic(std::string_view className, std::string_view method,
                                               HostArgs args) {
  LocalObject* found = FindClass(className);
  return found ? found->Call(method, args) : std::nullopt;
}

HostRef LocalHost::New(std::string_view className, HostArgs args) {
  LocalObject* found = FindClass(className);
  if (!found) return nullptr;
  // Construction is a call to the method stored under ConstructorName; a class without one, or
  // arguments that do not fit it, gives a null reference.
  std::optional<HostValue> made = found->Call(HostBridge::ConstructorName, args);
  return made ? made->AsObject() : nullptr;
}

}  // namespace engine
