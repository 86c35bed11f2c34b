#include "services/internal/AppPreferences.h"

#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/sdk/HostBridge.h"

namespace {

// The static state of one app run: a new runtime starts without it.
struct AppPreferencesRun final : engine::RuntimeExtension {
  explicit AppPreferencesRun(engine::Runtime&) {}
  bool fetched = false;
  engine::HostRef store;
};

}  // namespace

engine::HostRef AppPreferences::appPreferences() {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return nullptr;
  auto& run = runtime->Extension<AppPreferencesRun>();
  if (!run.fetched) {
    // Marked before the call, so a lookup that yields nothing is not repeated: the store then
    // stays null for the rest of the run.
    run.fetched = true;
    std::optional<engine::HostValue> store = engine::HostBridge::CallStatic(
        HostClass, "getInstance", {engine::HostBridge::CurrentActivity()});
    if (store) run.store = store->AsObject();
  }
  return run.store;
}

std::int32_t AppPreferences::GetInt(std::string_view key, std::int32_t defaultValue) {
  std::optional<engine::HostValue> value =
      engine::HostBridge::Call(appPreferences(), "getInt", {key, defaultValue});
  // The default covers both a missing answer and an answer that is not an int.
  return value ? value->AsInt().value_or(defaultValue) : defaultValue;
}

void AppPreferences::SetInt(std::string_view key, std::int32_t value) {
  engine::HostBridge::Call(appPreferences(), "putInt", {key, value});
}

void AppPreferences::Save() {
  engine::HostBridge::Call(appPreferences(), "apply");
}
