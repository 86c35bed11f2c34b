#include "ads/UmpManager.h"

#include "ads/internal/MainLoopRelay.h"
#include "platform/adnetworks/AdSdks.h"
#include "platform/core/Log.h"

namespace {
engine::ConsentSdk& ConsentService() {
  return engine::AdSdks::Consent();
}
}  // namespace

void UmpManager::Start() {
  engine::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugSettings.debugGeography = engine::DebugGeography::EEA;
  parameters.debugSettings.testDeviceHashedIds = {"", testDeviceHashedId};
  ConsentService().Update(parameters, MainLoopRelay::Bind(this, &UmpManager::OnConsentInfoUpdated));
}

void UmpManager::OnConsentInfoUpdated(std::optional<engine::FormError> error) {
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  // Without an available form the flow stops here, with no error logged.
  if (ConsentService().IsConsentFormAvailable()) LoadForm();
}

void UmpManager::LoadForm() {
  ConsentService().LoadForm(MainLoopRelay::Bind(this, &UmpManager::OnLoadConsentForm));
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form,
                                   std::optional<engine::FormError> error) {
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  // Kept in the member so that the form stays alive after this handler returns, while it is on
  // screen.
  _consentForm = std::move(form);
  if (_consentForm && ConsentService().GetConsentStatus() == engine::ConsentStatus::Required)
    _consentForm->Show(MainLoopRelay::Bind(this, &UmpManager::OnShowForm));
}

void UmpManager::OnShowForm(std::optional<engine::FormError> error) {
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  // The new form is shown only if consent is still required.
  LoadForm();
}
