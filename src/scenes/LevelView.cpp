#include "scenes/LevelView.h"

#include "flow/LeveSpawner.h"

namespace scenes {

LevelView SpawnedLevel(engine::Runtime& runtime) {
  for (engine::GameObject* root : runtime.RootObjects()) {
    const auto* spawner = root->GetComponent<Tavro::Pathlet::LeveSpawner>();
    if (spawner && !root->destroyed() && spawner->currentSpawnedLevel)
      return LevelView{spawner->currentSpawnedLevel.get(), spawner->lvlNumber + 1};
  }
  return {};
}

}  // namespace scenes
