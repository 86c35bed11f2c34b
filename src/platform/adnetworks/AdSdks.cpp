#include "platform/adnetworks/AdSdks.h"

#include "platform/adnetworks/SimulatedAdSdks.h"

namespace engine {

PrimaryAdSdk& AdSdks::Primary() {
  return Runtime::Current().Extension<SimulatedAdSdks>().primary();
}

MediationAdSdk& AdSdks::Mediation() {
  return Runtime::Current().Extension<SimulatedAdSdks>().mediation();
}

ConsentSdk& AdSdks::Consent() {
  return Runtime::Current().Extension<SimulatedAdSdks>().consent();
}

}  // namespace engine
