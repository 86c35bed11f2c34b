#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/HostBackend.h"
#include "platform/sdk/LocalObject.h"
#include "platform/sdk/MachineMemory.h"

namespace engine {

// What a LocalHost answers with beyond its fixed classes.
struct LocalHostSettings {
  // The app's data directory; the host's store goes in its host/ folder. None keeps it in memory.
  std::optional<std::filesystem::path> dataDirectory;
  int apiLevel = 33;  // "SDK_INT"
  // The machine's own figures unless a test gives others.
  std::function<RamFigures()> ram = [] { return ReadRamFigures(); };
  std::function<HeapFigures(const RamFigures&)> heap = [](const RamFigures& device) {
    return ReadHeapFigures(device.total);
  };
};

// The host classes the game calls, answered on this machine (the desktop and the simulator):
//  - the player class (HostBridge::PlayerClass) with the static "currentActivity", an
//    "android.app.Activity" whose "getSystemService"("activity") is the activity manager;
//  - "android.app.ActivityManager": "getMemoryInfo" fills an
//    "android.app.ActivityManager$MemoryInfo" ("totalMem", "availMem") from the RAM figures;
//  - "java.lang.Runtime": static "getRuntime", whose "maxMemory", "totalMemory" and
//    "freeMemory" are the heap figures;
//  - "android.os.Build$VERSION": static "SDK_INT", the API level of the settings;
//  - the maker's "com.harbex.HostInitializer": static "getInstance"(activity), whose
//    "CurrentLoadedScene", "SetHandler" and "updateWaitTime" do nothing but answer;
//  - the maker's "com.harbex.pref.AppPreferences": static "getInstance"(activity), a store with
//    "getInt"(key, default), "putInt"(key, value) and "apply", which writes it durably in the
//    host/ folder of the data directory (in memory without one). Values put and not applied are
//    lost with the app, as on the phone.
// One LocalHost serves one app run: make a new one for each launch.
class LocalHost final : public HostBackend {
 public:
  using Settings = LocalHostSettings;

  static constexpr std::string_view PreferencesClass = "com.harbex.pref.AppPreferences";
  static constexpr std::string_view InitializerClass = "com.harbex.HostInitializer";
  static constexpr std::string_view MemoryInfoClass = "android.app.ActivityManager$MemoryInfo";

  explicit LocalHost(Settings settings = {});
  ~LocalHost() override;
  LocalHost(const LocalHost&) = delete;
  LocalHost& operator=(const LocalHost&) = delete;

  std::optional<HostValue> GetStatic(std::string_view className, std::string_view field) override;
  std::optional<HostValue> CallStatic(std::string_view className, std::string_view method,
                                      HostArgs args) override;
  HostRef New(std::string_view className, HostArgs args) override;

 private:
  LocalObject& AddClass(std::string name);
  LocalObject* FindClass(std::string_view name);
  void AddDeviceClasses();
  void AddMakerClasses();

  // Shared with the objects handed out, which may outlive this backend.
  std::shared_ptr<const Settings> settings_;
  std::map<std::string, std::shared_ptr<LocalObject>, std::less<>> classes_;
};

}  // namespace engine
