#include "platform/adnetworks/internal/SimulatedConsent.h"

#include <utility>

#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/internal/AdTrace.h"
#include "platform/adnetworks/internal/AdsCore.h"
#include "platform/core/MainThread.h"

namespace engine {
namespace {

constexpr std::string_view Service = "consent";

}  // namespace

void SimulatedConsent::Update(const ConsentRequestParameters&,
                              std::function<void(std::optional<FormError>)> onUpdated) {
  MainThread::Check("ConsentSdk.Update");
  TraceConsent("update");
  const ConsentAnswer answer = answer_;
  auto self = shared_from_this();
  core_->Report(
      Service, core_->settings.loadLatency,
      [self, answer] {
        if (answer == ConsentAnswer::Error) return true;  // the state stays as it was
        std::lock_guard lock(self->mutex_);
        self->status_ = answer == ConsentAnswer::Required      ? ConsentStatus::Required
                        : answer == ConsentAnswer::NotRequired ? ConsentStatus::NotRequired
                                                               : ConsentStatus::Obtained;
        self->formAvailable_ = answer != ConsentAnswer::NotRequired;
        return true;
      },
      [answer, done = std::move(onUpdated)] {
        if (!done) return;
        if (answer == ConsentAnswer::Error)
          done(FormError{1, "Consent information could not be updated (simulated error)."});
        else
          done(std::nullopt);
      });
}

bool SimulatedConsent::IsConsentFormAvailable() {
  std::lock_guard lock(mutex_);
  return formAvailable_;
}

ConsentStatus SimulatedConsent::GetConsentStatus() {
  std::lock_guard lock(mutex_);
  return status_;
}

void SimulatedConsent::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) {
  MainThread::Check("ConsentSdk.LoadForm");
  TraceConsent("load-form");
  std::shared_ptr<ConsentForm> form;
  if (IsConsentFormAvailable()) form = std::make_shared<SimulatedConsentForm>(weak_from_this());
  core_->answers.OnNetworkThread(Service, core_->settings.loadLatency,
                                 [form, done = std::move(onLoaded)] {
                                   if (!done) return;
                                   if (form)
                                     done(form, std::nullopt);
                                   else
                                     done(nullptr, FormError{3, "No available form can be built."});
                                 });
}

void SimulatedConsent::ShowForm(SimulatedConsentForm& form,
                                std::function<void(std::optional<FormError>)> onDismissed) {
  TraceConsent("show-form");
  std::optional<FormError> error;
  if (form.used)
    error = FormError{3, "The consent form has already been shown."};
  else if (phase_ != Phase::Idle)
    error = FormError{3, "Another consent form is already on the screen."};
  form.used = true;
  if (error) {
    core_->answers.OnNetworkThread(Service, 0, [error, done = std::move(onDismissed)] {
      if (done) done(error);
    });
    return;
  }
  phase_ = Phase::Opening;
  onDismissed_ = std::move(onDismissed);
  auto self = shared_from_this();
  core_->answers.OnMainThread(0, [self] {
    if (self->phase_ != Phase::Opening) return;
    self->core_->views.Show(AdView::Consent, true);
    self->phase_ = Phase::Shown;
  });
}

std::optional<std::string> SimulatedConsent::Dismiss() {
  MainThread::Check("a dismissal of the consent form");
  if (phase_ == Phase::Dismissing) return "the consent form is already being dismissed";
  if (phase_ != Phase::Shown) return "no consent form is on the screen";
  phase_ = Phase::Dismissing;
  auto self = shared_from_this();
  core_->Report(
      Service, 0,
      [self] {
        TraceConsent("dismissed");
        {
          std::lock_guard lock(self->mutex_);
          self->status_ = ConsentStatus::Obtained;
        }
        self->core_->views.Show(AdView::Consent, false);
        self->phase_ = Phase::Idle;
        return true;
      },
      [done = std::exchange(onDismissed_, nullptr)] {
        if (done) done(std::nullopt);
      });
  return std::nullopt;
}

void SimulatedConsent::OnShutdown() {
  onDismissed_ = nullptr;
  phase_ = Phase::Idle;
}

void SimulatedConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
  MainThread::Check("ConsentForm.Show");
  if (auto service = service_.lock()) service->ShowForm(*this, std::move(onDismissed));
}

}  // namespace engine
