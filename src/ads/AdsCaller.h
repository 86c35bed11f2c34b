#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// The one door through which the game asks for ads. It picks the network for each request (the
// mediation network first, the direct network as the fallback for interstitials and rewarded
// videos), paces interstitials with a countdown whose lengths come from the remote
// configuration, and keeps a double tap from making two rewarded requests. The first facade to
// start is the one registered; a later one does nothing.
//
// Countdown states: Idle (neither flag), Counting (_startTimer), Due (_adReady), and Due and
// armed (both: a level load armed it while Due; it does not run in this state).
class AdsCaller : public engine::Component {
 public:
  static inline AdsCaller* Instance = nullptr;

  // Shown by ShowAdUI while an interstitial is available.
  engine::Ref<engine::GameObject> adsUI;

  AdsCaller();

  void StartAdTimer();
  void ResetAdTimer();
  // At a level completion: shows an interstitial if one is due and available.
  void ShowTimerAd();
  bool IsInterstitialAdAvailable();
  void ShowInterstitialAd();
  void ShowBanner();
  void HideBanner();
  void ShowRectBanner();
  // Where the medium rectangle shows from now on: its top left in dp from the screen's top
  // left, and its width in dp (the screen's layout makes room for it).
  void PlaceRectBanner(engine::Vec2 topLeftDp, float widthDp);
  // Hides the medium rectangle; it stays loaded.
  void DestroyRectBanner();
  void ShowRewardedAd();
  void SetRewardedBool() { _isRewardedAdCall = false; }
  bool IsRewardedAdAvailable();
  void ShowAdUI();

  float timeLeft() const { return _time; }
  bool timerStarted() const { return _startTimer; }
  bool adReady() const { return _adReady; }
  bool rewardedCallPending() const { return _isRewardedAdCall; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float _time = 0;
  bool _startTimer = false;
  bool _adReady = false;
  bool _isRewardedAdCall = false;
};
