#include "scenes/StartScene.h"

#include <memory>
#include <string>

#include "platform/analytics/AnalyticsDelivery.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/core/Runtime.h"
#include "platform/net/RemoteConfig.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/HostBridge.h"
#include "platform/sdk/LocalHost.h"
#include "scenes/HardLevelList.h"
#include "scenes/LevelTemplate.h"
#include "scenes/SandboxScene.h"
#include "scenes/internal/AdServices.h"
#include "scenes/internal/AppSettings.h"
#include "scenes/internal/HostBridges.h"
#include "scenes/internal/LoadingMenu.h"
#include "scenes/internal/SoundSetup.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/GameManager.h"
#include "services/Sequence.h"
#include "shell/SharedUI.h"

namespace scenes {

void BuildStartScene(engine::Runtime& runtime, const AppServices& services) {
  engine::GameObject& root = runtime.CreateObject("GameManager");
  GameManager& gameManager = root.AddComponent<GameManager>();
  // The authored hard-level list, from its file; a fetched list replaces it.
  gameManager.levelSequence = std::make_shared<Sequence>();
  gameManager.levelSequence->sequenceArray = LoadHardLevelList(runtime);

  engine::GameObject& menus = runtime.CreateObject("SharedUI");
  SharedUI& registry = menus.AddComponent<SharedUI>();
  BuildMenus(runtime, registry, menus);

  BuildSoundService(runtime);

  const AppSettings settings = AppSettings::Load(runtime);
  registry.privacyPolicyLink = settings.privacyPolicyUrl;
  registry.moreGamesLink = settings.storePageUrl;
  // A new run of the app: the remote-configuration service starts over against the address.
  FirebaseManager::ResetForNewRun();
  engine::RemoteConfig::SetSource(services.remoteConfigSource
                                      ? services.remoteConfigSource(runtime, settings)
                                      : std::make_shared<engine::HttpRemoteConfigSource>(
                                            runtime.mainQueue(), settings.remoteConfigUrl));
  // Events go to the outbox in the data folder, and from there to the collector, if any.
  engine::Analytics::SetBackend(std::make_shared<engine::OutboxAnalytics>());
  engine::UploadSettings uploads;
  uploads.collectorUrl = settings.collectorUrl;
  runtime.Extension<engine::AnalyticsDelivery>().StartUploads(std::move(uploads));
  engine::GameObject& analyticsObject = runtime.CreateObject("AnalyticsManager");
  FirebaseManager& remote = analyticsObject.AddComponent<FirebaseManager>();
  AnalyticsManager& analytics = analyticsObject.AddComponent<AnalyticsManager>();
  analytics.showLogs = settings.showLogs;
  analytics.firebaseManager = &remote;

  // This machine answers the host calls, with the host's store in the data folder.
  engine::HostBridge::SetBackend(std::make_shared<engine::LocalHost>(
      engine::LocalHostSettings{.dataDirectory = runtime.config().dataDirectory,
                                .apiLevel = static_cast<int>(settings.apiLevel)}));
  BuildHostBridges(runtime);
  BuildAdServices(runtime, settings.ads);
}

void RegisterAppScenes(engine::Runtime& runtime, AppServices services) {
  // One look for the app's run: the theme recolours its materials, and every level template
  // and the gameplay scene's guide share them.
  LevelLook look = SandboxScene::DarkLook();
  look.shakeOnFail = true;
  RegisterLevelTemplates(runtime, look);
  runtime.RegisterScene(
      StartSceneName, StartSceneIndex,
      [services = std::move(services)](engine::Runtime& rt) { BuildStartScene(rt, services); });
  runtime.RegisterScene(GameplaySceneName, GameplaySceneIndex,
                        [look](engine::Runtime& rt) { BuildGameplayScene(rt, look); });
}

}  // namespace scenes
