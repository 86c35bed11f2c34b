#include "scenes/StartScene.h"

#include <memory>
#include <string>

#include "flow/PrefsHandler.h"
#include "flow/Variables.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/net/RemoteConfig.h"
#include "scenes/AppSettings.h"
#include "scenes/LevelTemplate.h"
#include "scenes/LoadingMenu.h"
#include "scenes/Playfield.h"
#include "scenes/SandboxScene.h"
#include "scenes/SoundSetup.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/GameManager.h"
#include "services/Sequence.h"
#include "shell/SharedUI.h"

namespace scenes {

void BuildStartScene(engine::Runtime& runtime) {
  engine::GameObject& root = runtime.CreateObject("GameManager");
  GameManager& gameManager = root.AddComponent<GameManager>();
  // The authored hard-level list; the level content adds its drawings to it.
  gameManager.levelSequence = std::make_shared<Sequence>();

  engine::GameObject& menus = runtime.CreateObject("SharedUI");
  SharedUI& registry = menus.AddComponent<SharedUI>();
  BuildMenus(runtime, registry, menus);

  BuildSoundService(runtime);

  const AppSettings settings = AppSettings::Load(runtime);
  // A new run of the app: the remote-configuration service starts over against the address.
  FirebaseManager::ResetForNewRun();
  engine::RemoteConfig::SetSource(std::make_shared<engine::HttpRemoteConfigSource>(
      runtime.mainQueue(), settings.remoteConfigUrl));
  engine::GameObject& analyticsObject = runtime.CreateObject("AnalyticsManager");
  FirebaseManager& remote = analyticsObject.AddComponent<FirebaseManager>();
  AnalyticsManager& analytics = analyticsObject.AddComponent<AnalyticsManager>();
  analytics.showLogs = settings.showLogs;
  analytics.firebaseManager = &remote;
}

void BuildGameplayScene(engine::Runtime& runtime) {
  BuildPlayfield(runtime, SandboxScene::DarkLook());
  // The drawing the stored index names; the level spawner takes this over.
  using Tavro::Pathlet::PrefsHandler;
  const int index =
      engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevel) % Variables::TotalLevels;
  engine::Resources::Instantiate(
      std::string(LevelTemplatePrefix) + std::to_string((index < 0 ? 0 : index) + 1), nullptr);
}

void RegisterAppScenes(engine::Runtime& runtime) {
  RegisterLevelTemplates(runtime, SandboxScene::DarkLook());
  runtime.RegisterScene(StartSceneName, StartSceneIndex, BuildStartScene);
  runtime.RegisterScene(GameplaySceneName, GameplaySceneIndex, BuildGameplayScene);
}

}  // namespace scenes
