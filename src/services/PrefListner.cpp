#include "services/internal/PrefListner.h"

#include <optional>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/HostBridge.h"
#include "services/internal/AppPreferences.h"

namespace Harbex {
namespace {

// The static state of one app run: a new runtime starts without it.
struct PrefListnerRun final : engine::RuntimeExtension {
  explicit PrefListnerRun(engine::Runtime&) {}
  bool initialised = false;
  engine::HostRef hostInitializer;
  engine::HostRef mActivity;
};

void FirstUse(PrefListnerRun& run) {
  run.mActivity = engine::HostBridge::CurrentActivity();
  std::optional<engine::HostValue> initializer =
      engine::HostBridge::CallStatic(PrefListner::HostClass, "getInstance", {run.mActivity});
  if (initializer) run.hostInitializer = initializer->AsObject();
  // A missing key reads as 0, like a stored 0. Once 1 is saved, later launches skip the write.
  if (AppPreferences::GetInt(PrefListner::SavedStatisticsKey, 0) == 0) {
    AppPreferences::SetInt(PrefListner::SavedStatisticsKey, 1);
    AppPreferences::Save();
  }
}

// This run's state, set up on first use; null outside a running app.
PrefListnerRun* Run() {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return nullptr;
  auto& run = runtime->Extension<PrefListnerRun>();
  if (!run.initialised) {
    // Set before FirstUse, so the set-up is tried once a run even if the host component is not
    // found.
    run.initialised = true;
    FirstUse(run);
  }
  return &run;
}

void ReportActiveScene(const PrefListnerRun& run) {
  if (!run.hostInitializer) return;
  engine::HostBridge::Call(run.hostInitializer, "CurrentLoadedScene",
                           {run.mActivity, engine::SceneManager::activeSceneName(),
                            PrefListner::getLoadedLevel(), PrefListner::getUnlockedLevels()});
}

}  // namespace

void PrefListner::StartListening() {
  PrefListnerRun* run = Run();
  if (!run) return;
  // The scene already active gets its report here, since the handler added below hears only of
  // later loads.
  ReportActiveScene(*run);
  // The handler captures nothing and asks Run for the state at each load, so it holds no pointer
  // of its own.
  engine::SceneManager::AddSceneLoaded(
      run, [](const engine::SceneInfo& scene) { OnLevelFinishedLoading(scene); });
}

void PrefListner::OnLevelFinishedLoading(const engine::SceneInfo& /*scene*/) {
  if (PrefListnerRun* run = Run()) ReportActiveScene(*run);
}

void PrefListner::SetHandler() {
  PrefListnerRun* run = Run();
  // Two separate absences are covered: no running app, and an app without the host component.
  if (run && run->hostInitializer)
    engine::HostBridge::Call(run->hostInitializer, "SetHandler", {run->mActivity});
}

void PrefListner::UpdateWaitTime(std::int64_t waitTime) {
  PrefListnerRun* run = Run();
  if (run && run->hostInitializer)
    engine::HostBridge::Call(run->hostInitializer, "updateWaitTime", {waitTime});
}

}  // namespace Harbex
