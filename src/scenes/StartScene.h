#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

// Build indexes and names of the app's scenes.
inline constexpr int StartSceneIndex = 0;
inline constexpr const char* StartSceneName = "Start";
inline constexpr int GameplaySceneIndex = 1;
inline constexpr const char* GameplaySceneName = "Gameplay";

// The start scene: the long-lived services, each on its own object, as the editor lays them out.
void BuildStartScene(engine::Runtime& runtime);

// The gameplay scene: the playfield and the drawing the stored level index names.
void BuildGameplayScene(engine::Runtime& runtime);

// Registers every scene of the app, and the level templates, with the runtime.
void RegisterAppScenes(engine::Runtime& runtime);

}  // namespace scenes
