#include "platform/adnetworks/SimulatedAdSdks.h"

#include <utility>

#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/internal/AdsCore.h"
#include "platform/adnetworks/internal/SimulatedConsent.h"
#include "platform/adnetworks/internal/SimulatedMediation.h"
#include "platform/adnetworks/internal/SimulatedPrimary.h"
#include "platform/core/MainThread.h"

namespace engine {

struct SimulatedAdSdks::State {
  std::shared_ptr<AdsCore> core;
  std::shared_ptr<SimulatedMediation> mediation;
  std::shared_ptr<SimulatedPrimary> primary;
  std::shared_ptr<SimulatedConsent> consent;
};

SimulatedAdSdks::SimulatedAdSdks(Runtime& runtime) : state_(std::make_unique<State>()) {
  // Made before this extension, so it shuts down first: no answer runs on a network thread once
  // the networks are going.
  AdAnswers& answers = runtime.Extension<AdAnswers>();
  State& s = *state_;
  s.core = std::make_shared<AdsCore>(runtime, answers);
  s.mediation = std::make_shared<SimulatedMediation>(s.core);
  s.primary = std::make_shared<SimulatedPrimary>(s.core);
  s.consent = std::make_shared<SimulatedConsent>(s.core);

  // Weak: the views belong to the core, which the networks hold.
  std::weak_ptr<AdsCore> core = s.core;
  std::weak_ptr<SimulatedMediation> mediation = s.mediation;
  std::weak_ptr<SimulatedConsent> consent = s.consent;
  s.core->views.SetHandlers({
      [core] {
        if (auto c = core.lock()) c->stage.Close();
      },
      [core] {
        if (auto c = core.lock()) c->stage.CountdownEnded();
      },
      [mediation] {
        if (auto m = mediation.lock()) m->ClickMrec();
      },
      [consent] {
        if (auto c = consent.lock()) c->Dismiss();
      },
  });
}

SimulatedAdSdks::~SimulatedAdSdks() {
  OnShutdown();
}

PrimaryAdSdk& SimulatedAdSdks::primary() {
  return *state_->primary;
}

MediationAdSdk& SimulatedAdSdks::mediation() {
  return *state_->mediation;
}

ConsentSdk& SimulatedAdSdks::consent() {
  return *state_->consent;
}

void SimulatedAdSdks::SetSettings(const SimulatedAdSettings& settings) {
  state_->core->settings = settings;
}

const SimulatedAdSettings& SimulatedAdSdks::settings() const {
  return state_->core->settings;
}

void SimulatedAdSdks::SetConsentAnswer(ConsentAnswer answer) {
  state_->consent->SetAnswer(answer);
}

std::optional<std::string> SimulatedAdSdks::WatchShownAd() {
  MainThread::Check("SimulatedAdSdks.WatchShownAd");
  if (state_->core->stage.shown()) return state_->core->stage.Watch();
  if (state_->consent->formShown()) return state_->consent->Dismiss();
  return "no full-screen test ad and no consent form is on the screen";
}

std::optional<std::string> SimulatedAdSdks::CloseShownAd() {
  MainThread::Check("SimulatedAdSdks.CloseShownAd");
  if (state_->core->stage.shown()) return state_->core->stage.Close();
  if (state_->consent->formShown()) return state_->consent->Dismiss();
  return "no full-screen test ad and no consent form is on the screen";
}

std::optional<std::string> SimulatedAdSdks::ClickMrec() {
  return state_->mediation->ClickMrec();
}

bool SimulatedAdSdks::fullScreenAdShown() const {
  return state_->core->stage.shown();
}

bool SimulatedAdSdks::consentFormShown() const {
  return state_->consent->formShown();
}

void SimulatedAdSdks::SetViewObserver(std::function<void(GameObject&)> observer) {
  state_->core->views.SetObserver(std::move(observer));
}

void SimulatedAdSdks::OnShutdown() {
  // What the networks hold of each other and of the screen goes: the objects are gone.
  state_->core->stage.Reset();
  state_->core->views.Reset();
  state_->primary->OnShutdown();
  state_->consent->OnShutdown();
}

void SimulatedAdSdks::OnApplicationPause(bool paused) {
  state_->primary->NoteAppPause(paused);
}

}  // namespace engine
