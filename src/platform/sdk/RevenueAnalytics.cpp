/*
 * Packs custom events and ad revenue into JSON members and passes them straight to Analytics under
 * the name "revenue", with no initialisation check of its own.
 */
#include "platform/sdk/RevenueAnalytics.h"

#include "platform/sdk/Analytics.h"

namespace engine {

void RevenueAnalytics::ReportEvent(std::string_view name, std::string_view body) {
  // The body becomes one JSON string, even when its text is itself JSON.
  Analytics::Deliver({"revenue", "custom", {{"name", name}, {"body", body}}});
}

void RevenueAnalytics::ReportAdRevenue(const AdRevenue& revenue) {
  nlohmann::ordered_json members{{"amount", revenue.amount},
                                 {"currency", revenue.currency},
                                 {"adType", Name(revenue.adType)},
                                 {"adNetwork", revenue.adNetwork},
                                 {"adUnitId", revenue.adUnitId}};
  // Without a placement the member is left out altogether, not sent as null or as an empty text.
  if (revenue.adPlacementName) members["adPlacementName"] = *revenue.adPlacementName;
  Analytics::Deliver({"revenue", "ad-revenue", std::move(members)});
}

std::string_view RevenueAnalytics::Name(AdType type) {
  switch (type) {
    case AdType::Native:
      return "Native";
    case AdType::Banner:
      return "Banner";
    case AdType::Rewarded:
      return "Rewarded";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::Mrec:
      return "Mrec";
    case AdType::AppOpen:
      return "AppOpen";
    case AdType::Other:
      break;
  }
  // Serves both the Other type and a number outside the enumeration.
  return "Other";
}

}  // namespace engine
