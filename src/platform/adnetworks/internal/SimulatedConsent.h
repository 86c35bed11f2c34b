#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/adnetworks/ConsentSdk.h"
#include "platform/adnetworks/SimulatedAdSettings.h"

namespace engine {

struct AdsCore;
class SimulatedConsentForm;

// The simulated consent service. Its answers hold it, so it is always made as a shared object.
class SimulatedConsent final : public ConsentSdk,
                               public std::enable_shared_from_this<SimulatedConsent> {
 public:
  explicit SimulatedConsent(std::shared_ptr<AdsCore> core) : core_(std::move(core)) {}

  void Update(const ConsentRequestParameters& parameters,
              std::function<void(std::optional<FormError>)> onUpdated) override;
  bool IsConsentFormAvailable() override;
  ConsentStatus GetConsentStatus() override;
  void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>
                    onLoaded) override;

  void SetAnswer(ConsentAnswer answer) { answer_ = answer; }
  // The form's side: each form shows once.
  void ShowForm(SimulatedConsentForm& form,
                std::function<void(std::optional<FormError>)> onDismissed);
  // The player dismisses the form on the screen, by either button; what is wrong when none is
  // there.
  std::optional<std::string> Dismiss();
  bool formShown() const { return phase_ == Phase::Shown || phase_ == Phase::Dismissing; }
  void OnShutdown();

 private:
  enum class Phase { Idle, Opening, Shown, Dismissing };

  std::shared_ptr<AdsCore> core_;
  ConsentAnswer answer_ = ConsentAnswer::NotRequired;
  // Guarded: the game may ask from the service's threads.
  mutable std::mutex mutex_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formAvailable_ = false;
  // Main thread only.
  Phase phase_ = Phase::Idle;
  std::function<void(std::optional<FormError>)> onDismissed_;
};

class SimulatedConsentForm final : public ConsentForm {
 public:
  explicit SimulatedConsentForm(std::weak_ptr<SimulatedConsent> service)
      : service_(std::move(service)) {}
  void Show(std::function<void(std::optional<FormError>)> onDismissed) override;

  bool used = false;  // main thread only

 private:
  std::weak_ptr<SimulatedConsent> service_;
};

}  // namespace engine
