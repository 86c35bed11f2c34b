/*
 * Packs ad revenue into an event for Analytics and asks the installed backend for the install's
 * network.
 */
#include "platform/sdk/AttributionAnalytics.h"

#include "platform/core/MainThread.h"
#include "platform/sdk/Analytics.h"

namespace engine {

void AttributionAnalytics::TrackAdRevenue(const AdRevenue& revenue) {
  nlohmann::ordered_json members{
      {"source", revenue.source}, {"revenue", revenue.revenue}, {"currency", revenue.currency}};
  // An unset network or unit is left out of the record, not written as null.
  if (revenue.network) members["network"] = *revenue.network;
  if (revenue.unit) members["unit"] = *revenue.unit;
  Analytics::Deliver({"attribution", "ad-revenue", std::move(members)});
}

std::optional<std::string> AttributionAnalytics::Network() {
  // Checked here because backend() makes no thread check itself, unlike Deliver.
  MainThread::Check("AttributionAnalytics.Network");
  return Analytics::backend().AttributionNetwork();
}

}  // namespace engine
