#pragma once

#include <optional>
#include <string>

namespace engine {

// The attribution service: ad revenue, and the network this install came from.
class AttributionAnalytics {
 public:
  struct AdRevenue {
    std::string source;  // "admob_sdk", "applovin_max_sdk"
    double revenue = 0;
    std::string currency;
    std::optional<std::string> network;
    std::optional<std::string> unit;
  };

  static void TrackAdRevenue(const AdRevenue& revenue);
  // The install's network name; none while the service knows no attribution.
  static std::optional<std::string> Network();
};

}  // namespace engine
