#pragma once

#include <optional>
#include <string>

#include "platform/sdk/AnalyticsBackend.h"

namespace engine {

// The four services' events off the phone: each is traced and written to the current runtime's
// outbox in the frame it happens, for the uploader to deliver; the outbox keeps the service's
// event name and its members as the body. No attribution service answers here.
class OutboxAnalytics final : public AnalyticsBackend {
 public:
  void Deliver(const AnalyticsEvent& event) override;
  std::optional<std::string> AttributionNetwork() override { return std::nullopt; }
};

}  // namespace engine
