#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// One event for one of the four analytics services, as the service's SDK call carries it:
// `sdk` is "progression", "app", "revenue" or "attribution", `event` the kind of call
// ("progression", "ad", "design", an app event's own name, "custom", "ad-revenue", ...), and
// `members` the call's values in the order the SDK takes them.
struct AnalyticsEvent {
  std::string sdk;
  std::string event;
  nlohmann::ordered_json members = nlohmann::ordered_json::object();
};

// Where the four services' calls go: the vendors' SDKs on a phone; here the trace, and the
// outbox that delivers them to the collector.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void Deliver(const AnalyticsEvent& event) = 0;
  // The attribution service's network for this install; none until it knows one.
  virtual std::optional<std::string> AttributionNetwork() = 0;
};

}  // namespace engine
