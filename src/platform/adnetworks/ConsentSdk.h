#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int code = 0;
  std::string message;
};

// A consent form the service has loaded. Show's handler runs, on one of the service's threads,
// once the user has dismissed the form (no error) or it could not be shown.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  virtual void Show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
};

// The advertising-consent service. Calls are made on the main thread; every handler runs on one
// of the service's threads.
class ConsentSdk {
 public:
  virtual ~ConsentSdk() = default;
  // Asks the service for the user's consent state; the handler gets an error or none.
  virtual void Update(const ConsentRequestParameters& parameters,
                      std::function<void(std::optional<FormError>)> onUpdated) = 0;
  virtual bool IsConsentFormAvailable() = 0;
  virtual ConsentStatus GetConsentStatus() = 0;
  // The handler gets a form, or an error and no form.
  virtual void LoadForm(
      std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) = 0;
};

}  // namespace engine
