#include "scenes/LevelView.h"

#include "flow/LeveSpawner.h"
#include "flow/PrefsHandler.h"

namespace scenes {

LevelView SpawnedLevel(engine::Runtime& runtime) {
  for (engine::GameObject* root : runtime.RootObjects()) {
    const auto* spawner = root->GetComponent<Tavro::Pathlet::LeveSpawner>();
    if (spawner && !root->destroyed() && spawner->currentSpawnedLevel)
      return LevelView{spawner->currentSpawnedLevel.get(),
                       Tavro::Pathlet::PrefsHandler::NextCount(spawner->lvlNumber)};
  }
  return {};
}

}  // namespace scenes
