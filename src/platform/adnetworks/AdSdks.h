#pragma once

namespace engine {

class ConsentSdk;
class MediationAdSdk;
class PrimaryAdSdk;

// The ad networks and the consent service of the running app: the game's one way to them. One
// set a runtime (a run of the app); here they are the simulated networks, which behave as the
// vendors' SDKs do (answers after a latency, from threads of their own).
class AdSdks {
 public:
  static PrimaryAdSdk& Primary();
  static MediationAdSdk& Mediation();
  static ConsentSdk& Consent();
};

}  // namespace engine
