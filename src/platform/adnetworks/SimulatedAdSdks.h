#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adnetworks/SimulatedAdSettings.h"
#include "platform/core/Runtime.h"

namespace engine {

class ConsentSdk;
class GameObject;
class MediationAdSdk;
class PrimaryAdSdk;

// The simulated ad networks and consent service of one runtime, and the test ads they put on
// the screen. They behave as the vendors' SDKs do: loads are answered after the settings'
// latency, by fill, no fill or a failed show as the settings say, every answer comes back on a
// network thread (AdAnswers), and paid impressions report the settings' revenue. Their calls
// and answers are "ad" records of the trace.
//
// On screen, through the UI layer (so every front end shows them): the mediation network's
// bottom banner ("banner") and medium rectangle ("mrec"), the primary network's banner views,
// full-screen test ads ("interstitial", "rewarded", "appOpen") with a countdown and a close
// button, during which the game is covered (Runtime::SetCovered), and the consent form
// ("consentForm") as a dialog.
class SimulatedAdSdks final : public RuntimeExtension {
 public:
  explicit SimulatedAdSdks(Runtime& runtime);
  ~SimulatedAdSdks() override;
  SimulatedAdSdks(const SimulatedAdSdks&) = delete;
  SimulatedAdSdks& operator=(const SimulatedAdSdks&) = delete;

  PrimaryAdSdk& primary();
  MediationAdSdk& mediation();
  ConsentSdk& consent();

  // From now on: loads already asked for keep the answer they were given.
  void SetSettings(const SimulatedAdSettings& settings);
  const SimulatedAdSettings& settings() const;
  // What the consent-information update answers.
  void SetConsentAnswer(ConsentAnswer answer);

  // The player in the full-screen test ad on screen: watch it to its end (a rewarded ad pays)
  // and close it, or close it at once. With no full-screen ad, the consent form on screen is
  // dismissed instead. Returns what is wrong when nothing is there to close.
  std::optional<std::string> WatchShownAd();
  std::optional<std::string> CloseShownAd();
  bool fullScreenAdShown() const;
  bool consentFormShown() const;
  // The player clicks the mediation network's medium rectangle on the screen (as its button
  // does): it expands, collapses a second later and reloads. Returns what is wrong when none is
  // there.
  std::optional<std::string> ClickMrec();

  // Told of every test-ad object when it is made (the simulator reports them as it does panels).
  void SetViewObserver(std::function<void(GameObject&)> observer);

  void OnShutdown() override;
  // The primary network's app-state notifier hears the app go to the background and come back.
  void OnApplicationPause(bool paused) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
