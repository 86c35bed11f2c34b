#include "scenes/StartScene.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "services/GameManager.h"
#include "services/Sequence.h"

namespace scenes {

void BuildStartScene(engine::Runtime& runtime) {
  engine::GameObject& root = runtime.CreateObject("GameManager");
  GameManager& gameManager = root.AddComponent<GameManager>();
  // The authored hard-level list; the level content adds its drawings to it.
  gameManager.levelSequence = std::make_shared<Sequence>();
}

void RegisterAppScenes(engine::Runtime& runtime) {
  runtime.RegisterScene(StartSceneName, StartSceneIndex, BuildStartScene);
}

}  // namespace scenes
