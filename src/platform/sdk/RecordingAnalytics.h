#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsBackend.h"

namespace engine {

// Sends nothing: keeps every event for tests and reports each to the trace as an "analytics"
// record ({"sdk":..., "event":..., and the event's members}). The attribution network is what
// a test or the simulator says it is.
class RecordingAnalytics : public AnalyticsBackend {
 public:
  void Deliver(const AnalyticsEvent& event) override;
  std::optional<std::string> AttributionNetwork() override { return network_; }

  void SetAttributionNetwork(std::optional<std::string> network) { network_ = std::move(network); }
  // The event's "analytics" record, for every backend that traces what it is given.
  static void TraceRecord(const AnalyticsEvent& event);
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
  std::optional<std::string> network_;
};

}  // namespace engine
