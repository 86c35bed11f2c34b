#include "services/internal/AppmetricaAnalytics.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "services/internal/AnalyticsNames.h"

namespace {

// Shared by every call, as the formatter's one builder.
std::string& Builder() {
  static std::string builder;
  return builder;
}

void AppendQuoted(std::string& out, const std::string& text) {
  // With the replace handler, invalid UTF-8 comes out as the replacement character; the library's
  // default handler would throw here.
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// The result refers to the shared builder, so it holds only until the next call; a caller that
// keeps it longer must copy it.
const std::string& AppmetricaAnalytics::GetJsonFromParams(const std::vector<std::string>& data) {
  std::string& out = Builder();
  out.clear();
  if (data.empty()) return out;
  // Each element before the last opens an object and becomes its key, and the last is the
  // innermost value. For a, b, c the loop writes {"a":{"b": and then "c" and two closing braces
  // follow.
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    out += '{';
    AppendQuoted(out, data[i]);
    out += ':';
  }
  AppendQuoted(out, data.back());
  out.append(data.size() - 1, '}');
  return out;
}

void AppmetricaAnalytics::ReportCustomEvent(AnalyticsType type,
                                            const std::vector<std::string>& data) {
  // An empty list would format to an empty text, which is not JSON.
  if (data.empty()) return;
  engine::RevenueAnalytics::ReportEvent(NameOf(type), GetJsonFromParams(data));
}

engine::RevenueAnalytics::AdType AppmetricaAnalytics::GetAdType(AdFormat format) {
  using Type = engine::RevenueAnalytics::AdType;
  switch (format) {
    case AdFormat::Banner:
      return Type::Banner;
    case AdFormat::MREC:
      return Type::Mrec;
    case AdFormat::Interstitial:
      return Type::Interstitial;
    case AdFormat::Rewarded:
      return Type::Rewarded;
    case AdFormat::NativeAd:
      return Type::Native;
    case AdFormat::AppOpen:
      break;  // the service's own app-open type is not used
  }
  return Type::Other;
}

bool AppmetricaAnalytics::isValidPlacementName(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

std::optional<std::string> AppmetricaAnalytics::Placement(AdFormat format, std::string_view name) {
  // No value, rather than an empty name, marks a payment without a placement.
  if (name.empty() || !isValidPlacementName(format)) return std::nullopt;
  std::string lower(name);
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

void AppmetricaAnalytics::ReportRevenue_Admob(const engine::AdValue* admobAd, AdFormat format,
                                              std::string_view adUnit,
                                              std::string_view PlacementName) {
  if (!admobAd) return;
  // The Admob amount arrives in millionths, so 2500000 is reported as 2.5.
  engine::RevenueAnalytics::AdRevenue revenue;
  // In single precision, as the network's value is converted.
  revenue.amount = static_cast<double>(static_cast<float>(admobAd->valueMicros) / 1000000.0f);
  revenue.currency = "USD";
  revenue.adType = GetAdType(format);
  revenue.adNetwork = "Admob_Native";
  revenue.adUnitId = std::string(adUnit);
  revenue.adPlacementName = Placement(format, PlacementName);
  engine::RevenueAnalytics::ReportAdRevenue(revenue);
}

void AppmetricaAnalytics::ReportRevenue_Applovin(const engine::MaxAdInfo* maxAd, AdFormat format,
                                                 std::string_view PlacementName) {
  if (!maxAd) return;
  engine::RevenueAnalytics::AdRevenue revenue;
  // Taken as it stands, without the division the Admob path needs.
  revenue.amount = maxAd->revenue;
  revenue.currency = "USD";
  revenue.adType = GetAdType(format);
  revenue.adNetwork = maxAd->networkName;
  revenue.adUnitId = maxAd->adUnitIdentifier;
  revenue.adPlacementName = Placement(format, PlacementName);
  engine::RevenueAnalytics::ReportAdRevenue(revenue);
}
