#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdValue.h"
#include "platform/sdk/MaxAdInfo.h"
#include "platform/sdk/RevenueAnalytics.h"
#include "services/AdFormat.h"
#include "services/internal/AnalyticsType.h"

// Formats and sends what goes to the revenue-analytics service: custom events with a JSON
// body, and ad revenue from either ad network. Main thread only: the body formatter reuses one
// builder.
class AppmetricaAnalytics {
 public:
  AppmetricaAnalytics() = delete;

  // Nothing is sent for no data.
  static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
  static void ReportRevenue_Admob(const engine::AdValue* admobAd, AdFormat format,
                                  std::string_view adUnit, std::string_view PlacementName = {});
  static void ReportRevenue_Applovin(const engine::MaxAdInfo* maxAd, AdFormat format,
                                     std::string_view PlacementName = {});

  static engine::RevenueAnalytics::AdType GetAdType(AdFormat format);
  static bool isValidPlacementName(AdFormat format);
  // d0..dn-1 as nested objects: {"d0":{"d1":"d2"}} for three, {"d0":"d1"} for two, "d0" for
  // one. Each element is written as a JSON string, escaped where it needs it, so the body is
  // valid JSON whatever the texts hold; plain texts come out as they are.
  static const std::string& GetJsonFromParams(const std::vector<std::string>& data);
  static bool IsNullOrEmpty(const std::string* value) { return !value || value->empty(); }

 private:
  static std::optional<std::string> Placement(AdFormat format, std::string_view name);
};
