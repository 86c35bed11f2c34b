#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
struct SceneInfo;
}

namespace Harbex {

// Tells the maker's host-side component which scene is loaded and hands it the activity, and
// marks the host preference "isSavedStatistis" on an installation's first launch. Static: its
// state (the activity and the host component) is set up by the first use in each app run.
// Without the host component every call to it is skipped.
class PrefListner {
 public:
  PrefListner() = delete;

  static constexpr std::string_view HostClass = "com.harbex.HostInitializer";
  static constexpr std::string_view SavedStatisticsKey = "isSavedStatistis";

  // Reports the active scene now and after every scene load from now on.
  static void StartListening();
  static void SetHandler();
  static void UpdateWaitTime(std::int64_t waitTime);
  // The scene-loaded handler: reports the active scene, whichever scene the load was of.
  static void OnLevelFinishedLoading(const engine::SceneInfo& scene);
  static void SaveStatistics() {}

  // The level figures reported with every scene: the host gets none.
  static std::string getLoadedLevel() { return "-2"; }
  static std::string getUnlockedLevels() { return "-2"; }
};

}  // namespace Harbex
