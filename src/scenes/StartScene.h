#pragma once

#include <functional>
#include <memory>

namespace engine {
class RemoteConfigSource;
class Runtime;
}  // namespace engine

namespace scenes {

// Build indexes and names of the app's scenes.
inline constexpr int StartSceneIndex = 0;
inline constexpr const char* StartSceneName = "Start";
inline constexpr int GameplaySceneIndex = 1;
inline constexpr const char* GameplaySceneName = "Gameplay";

struct AppSettings;
struct LevelLook;

// What a front end puts behind the app's outside services. Left empty, the remote
// configuration is fetched over HTTP from the settings file's address.
struct AppServices {
  std::function<std::shared_ptr<engine::RemoteConfigSource>(engine::Runtime&, const AppSettings&)>
      remoteConfigSource;
};

// The start scene: the long-lived services, each on its own object, as the editor lays them out.
void BuildStartScene(engine::Runtime& runtime, const AppServices& services = {});

// The gameplay scene: the playfield and the drawing the stored level index names.
void BuildGameplayScene(engine::Runtime& runtime, const LevelLook& look);

// Registers every scene of the app, and the level templates, with the runtime.
void RegisterAppScenes(engine::Runtime& runtime, AppServices services = {});

}  // namespace scenes
