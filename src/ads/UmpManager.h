#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/adnetworks/ConsentSdk.h"
#include "platform/core/Component.h"

// Asks the consent service for the user's advertising-consent state at launch and shows the
// consent form while the service says consent is required. It runs beside the ad networks,
// which neither wait for it nor read its result. Any error ends the flow for this launch, in one
// engine error line.
class UmpManager : public engine::Component {
 public:
  // The hashed identifier of a test device: 32 uppercase hexadecimal digits, from the app's
  // settings.
  std::string testDeviceHashedId;

  void OnConsentInfoUpdated(std::optional<engine::FormError> error);
  void LoadForm();
  void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form,
                         std::optional<engine::FormError> error);
  void OnShowForm(std::optional<engine::FormError> error);

  bool holdsForm() const { return _consentForm != nullptr; }

 protected:
  void Start() override;

 private:
  std::shared_ptr<engine::ConsentForm> _consentForm;
};
