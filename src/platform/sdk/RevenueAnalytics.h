#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The revenue-analytics service: named custom events with a body of text, and ad revenue.
class RevenueAnalytics {
 public:
  enum class AdType { Native, Banner, Rewarded, Interstitial, Mrec, AppOpen, Other };
  struct AdRevenue {
    double amount = 0;
    std::string currency;
    AdType adType = AdType::Other;
    std::string adNetwork;
    std::string adUnitId;
    std::optional<std::string> adPlacementName;
  };

  // The body goes out exactly as composed; the service does not read it.
  static void ReportEvent(std::string_view name, std::string_view body);
  static void ReportAdRevenue(const AdRevenue& revenue);
  static std::string_view Name(AdType type);
};

}  // namespace engine
