#include "scenes/internal/AdServices.h"

#include "ads/AdmobManager.h"
#include "ads/AdsCaller.h"
#include "ads/AdsManager.h"
#include "ads/AppOpenAdCaller.h"
#include "ads/Callbacks.h"
#include "ads/UmpManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "scenes/internal/AdKeys.h"

namespace scenes {

void BuildAdServices(engine::Runtime& runtime, const AdKeys& keys) {
  engine::GameObject& facade = runtime.CreateObject("AdsCaller");
  facade.AddComponent<AdsCaller>();
  facade.AddComponent<Callbacks>();

  engine::GameObject& mediationObject = runtime.CreateObject("AdsManager");
  AdsManager& mediation = mediationObject.AddComponent<AdsManager>();
  mediation.maxSdkKey = keys.maxSdkKey;
  mediation.interstitialAdUnitId = keys.maxInterstitialAdUnitId;
  mediation.rewardedAdUnitId = keys.maxRewardedAdUnitId;
  mediation.bannerAdUnitId = keys.maxBannerAdUnitId;
  mediation.mRecAdUnitId = keys.maxMRecAdUnitId;

  engine::GameObject& primaryObject = runtime.CreateObject("AdmobManager");
  AdmobManager& primary = primaryObject.AddComponent<AdmobManager>();
  primary.bannerID = keys.admobBannerId;
  primary.collapseBannerId = keys.admobCollapsibleBannerId;
  primary.rectBannerID = keys.admobRectBannerId;
  primary.interstitialAdID = keys.admobInterstitialId;
  primary.rewardedAdID = keys.admobRewardedId;
  // Added to the manager's own object rather than to a new one, so the two components exist and go
  // together.
  AppOpenAdCaller& appOpen = primaryObject.AddComponent<AppOpenAdCaller>();
  appOpen.appOpenID = keys.admobAppOpenId;
  // The game is held in portrait.
  appOpen.orientation = engine::ScreenOrientation::Portrait;
  // The manager reaches app-open ads through this link, so it is set in the same pass that builds
  // both.
  primary.appOpenAdCaller = &appOpen;

  // Consent gathering outlasts the start scene: the form may still be up when the game opens.
  engine::GameObject& consentObject = runtime.CreateObject("UmpManager");
  consentObject.AddComponent<UmpManager>().testDeviceHashedId = keys.consentTestDeviceId;
  engine::DontDestroyOnLoad(consentObject);
}

}  // namespace scenes
