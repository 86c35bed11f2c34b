#include "ads/AppOpenAdCaller.h"

#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsCaller.h"
#include "ads/internal/MainLoopRelay.h"
#include "flow/PrefsHandler.h"
#include "platform/adnetworks/AdSdks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/AnalyticsManager.h"

using Tavro::Pathlet::PrefsHandler;

namespace {
engine::PrimaryAdSdk& PrimaryNetwork() {
  return engine::AdSdks::Primary();
}
}  // namespace

AppOpenAdCaller::AppOpenAdCaller() {
  RegisterMethod("ShowAppOpenAd", [this] { ShowAppOpenAd(); });
}

void AppOpenAdCaller::PrintStatus(std::string_view message) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->ShowLogs(message);
}

engine::AdRequest AppOpenAdCaller::CreateAdRequest() {
  return AdmobManager::CreateAdRequest();
}

void AppOpenAdCaller::InitAppOpen() {
  PrintStatus("Initializing AppOpen...");
  // The stored id doubles as the guard: calling this again adds no second handler, which would
  // make two attempts per return.
  if (!_appStateHandler)
    _appStateHandler = PrimaryNetwork().AppStateChanged.Add(
        MainLoopRelay::Bind(this, &AppOpenAdCaller::OnAppStateChanged));
  // The key holds true from the second launch on, despite its name. With no ad held yet, the
  // attempt 3 seconds later ends in a load, not a show.
  if (PrefsHandler::GetBool(PrefsHandler::IsFirstTimeLoading)) {
    Invoke("ShowAppOpenAd", FirstAttemptDelay);
    return;
  }
  // An installation's first launch makes no attempt.
  PrefsHandler::SetBool(PrefsHandler::IsFirstTimeLoading, true);
}

void AppOpenAdCaller::OnDestroy() {
  if (_appStateHandler) PrimaryNetwork().AppStateChanged.Remove(*_appStateHandler);
  _appStateHandler.reset();
}

void AppOpenAdCaller::OnAppStateChanged(engine::AppState state) {
  PrintStatus("App State is " + std::string(engine::AppStateName(state)));
  if (state != engine::AppState::Foreground) return;
  // The attempt runs in the next frame, from the network's main-loop executor.
  engine::Ref<AppOpenAdCaller> self(this);
  // The component may be destroyed before the next frame, so the task holds a Ref and checks it
  // instead of capturing this.
  PrimaryNetwork().ExecuteInUpdate([self] {
    if (AppOpenAdCaller* caller = self.get()) caller->ShowAppOpenAd();
  });
}

void AppOpenAdCaller::ShowAppOpenAd() {
  if (IsInterstitialAdPresent) {
    // Swallows exactly the attempt caused by returning from another full-screen ad.
    IsInterstitialAdPresent = false;
    return;
  }
  if (!IsAppOpenAdAvailable()) {
    RequestAndLoadAppOpenAd();
    return;
  }
  engine::Log::Info("ShowAppOpenAd Call");
  if (AdsCaller::Instance) AdsCaller::Instance->HideBanner();
  _appOpenAd->Show();
  if (AdsCaller::Instance) AdsCaller::Instance->DestroyRectBanner();
}

bool AppOpenAdCaller::IsAppOpenAdAvailable() const {
  // The order matters: the null check guards the call after it. An ad loaded at 10:00 expires at
  // 16:00, and at exactly 16:00 it already counts as too old.
  return _appOpenAd && _appOpenAd->CanShowAd() && engine::DateTime::Now() < _appOpenExpireTime;
}

void AppOpenAdCaller::DestroyAppOpenAd() {
  if (!_appOpenAd) return;
  _appOpenAd->Destroy();
  _appOpenAd.reset();
}

void AppOpenAdCaller::RequestAndLoadAppOpenAd() {
  PrintStatus("Requesting App Open ad.");
  // The old ad goes before the request, so a failed load leaves none held and the next attempt
  // simply requests again; no retry timer is needed.
  DestroyAppOpenAd();
  PrimaryNetwork().LoadAppOpen(appOpenID, orientation, CreateAdRequest(),
                               MainLoopRelay::Bind(this, &AppOpenAdCaller::OnAppOpenAdLoad));
}

void AppOpenAdCaller::OnAppOpenAdLoad(std::shared_ptr<engine::AppOpenAd> ad,
                                      std::optional<engine::LoadAdError> error) {
  if (error) {
    PrintStatus("App open ad failed to load with error: " + error->GetMessage());
    return;
  }
  if (!ad) {
    PrintStatus("App open ad failed to load.");
    return;
  }
  PrintStatus("App Open ad loaded. Please background the app and return.");
  _appOpenAd = std::move(ad);
  // The six hours run from the moment this handler gets the ad, not from the request.
  _appOpenExpireTime = engine::DateTime::Now() + _appOpenTimeout;
  _appOpenAd->OnAdFullScreenContentClosed.Add(
      MainLoopRelay::Bind(this, &AppOpenAdCaller::OnAppOpenAdClosed));
  _appOpenAd->OnAdFullScreenContentFailed.Add(
      MainLoopRelay::Bind(this, &AppOpenAdCaller::OnAppOpenAdShowFailed));
  _appOpenAd->OnAdPaid.Add(MainLoopRelay::Bind(this, &AppOpenAdCaller::OnAppOpenAdPaid));
}

void AppOpenAdCaller::OnAppOpenAdClosed() {
  PrintStatus("App open ad closed.");
  if (AdsCaller::Instance) AdsCaller::Instance->ShowBanner();
}

void AppOpenAdCaller::OnAppOpenAdShowFailed(engine::AdError error) {
  PrintStatus("App open ad failed to show with error: " + error.GetMessage());
}

void AppOpenAdCaller::OnAppOpenAdPaid(engine::AdValue value) {
  // The pointer is to this handler's own parameter and is valid only until the call returns.
  if (AnalyticsManager::Instance)
    AnalyticsManager::Instance->RevReport_Admob(&value, AdFormat::AppOpen, appOpenID);
}
