// AnalyticsManager's revenue reports and the install's attribution network.
#include <string>
#include <vector>

#include "platform/core/PlayerPrefs.h"
#include "platform/sdk/AttributionAnalytics.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/internal/AnalyticsNames.h"
#include "services/internal/AppmetricaAnalytics.h"

namespace {

using AA = engine::AppAnalytics;
using Parameters = std::vector<AA::Parameter>;

// The mediation network's ad-format label as the game's format; an unknown label counts as an
// interstitial.
AdFormat FormatOfLabel(const std::string& label) {
  // The comparison is exact and case-sensitive, so BANNER matches but Banner does not. INTER needs
  // no test of its own, because the fallback already yields Interstitial.
  if (label == AnalyticsManager::UserBannerString) return AdFormat::Banner;
  if (label == AnalyticsManager::UserRewardedString) return AdFormat::Rewarded;
  if (label == AnalyticsManager::UserAppOpenString) return AdFormat::AppOpen;
  if (label == AnalyticsManager::UserMREC) return AdFormat::MREC;
  return AdFormat::Interstitial;
}

}  // namespace

void AnalyticsManager::RevReport_Admob(const engine::AdValue* adValue, AdFormat adFormat,
                                       const std::string& adUnitId) {
  // Checked before the log line, so a missing value leaves no trace at all.
  if (!adValue) return;
  ShowLogs("Rev reporting for admob");
  // Micros to units in single precision, as the network's SDK hands the value over.
  const double revenue = static_cast<double>(static_cast<float>(adValue->valueMicros) / 1000000.0f);
  // 2500000 micros arrive here as 2.5. The last two fields stay empty, where the Max report gives
  // the network and the ad unit. This report and the next are made before the Firebase check, so
  // they go out whether or not Firebase is ready.
  engine::AttributionAnalytics::TrackAdRevenue({"admob_sdk", revenue, "USD", {}, {}});
  AppmetricaAnalytics::ReportRevenue_Admob(adValue, adFormat, adUnitId);
  // The app events below depend on Firebase; without it they are dropped, not queued here.
  if (!FirebaseManager::IsFirebaseInitialized()) return;

  AA::LogEvent(UserPaidAdImpressionString);
  // A banner ends with its own short event and gets no level-based event, unlike other formats.
  if (adFormat == AdFormat::Banner) {
    AA::LogEvent(UserAdBannerString);
    return;
  }
  // The format is prefixed with the network, so a rewarded ad is reported as Admob_Rewarded.
  LevelBasedAdImpressionEvent({{std::string(UserAdPlatformString), std::string(UserAdmobString)},
                               {std::string(UserAdSourceString), std::string("Simple Admob")},
                               {std::string(UserAdFormatString), "Admob_" + NameOf(adFormat)},
                               {std::string(UserValueString), revenue},
                               {std::string(UserCurrencyString), adValue->currencyCode}});
}

void AnalyticsManager::RevReport_Max(const std::string& /*adUnitId*/,
                                     const engine::MaxAdInfo* impressionData) {
  if (!impressionData) return;
  const engine::MaxAdInfo& ad = *impressionData;
  ShowLogs("Rev reporting for max");
  // The last field joins the raw format label and the ad unit: BANNER and unit1 give BANNER_unit1.
  engine::AttributionAnalytics::TrackAdRevenue({"applovin_max_sdk", ad.revenue, "USD",
                                                ad.networkName,
                                                ad.adFormat + "_" + ad.adUnitIdentifier});
  // The converted format serves the custom report and the banner test; the parameters below keep
  // the network's own label.
  const AdFormat format = FormatOfLabel(ad.adFormat);
  AppmetricaAnalytics::ReportRevenue_Applovin(&ad, format);
  if (!FirebaseManager::IsFirebaseInitialized()) return;

  // No return follows, so a banner from this network also sends the full events below.
  if (format == AdFormat::Banner) AA::LogEvent(UserAdBannerString);
  // Built once because the same set goes with the paid impression, the level event and, for some
  // networks, the plain impression.
  const Parameters parameters = {
      {std::string(UserAdPlatformString), std::string(UserAppLovingString)},
      {std::string(UserAdSourceString), ad.networkName},
      {std::string(UserAdUnitNameString), ad.adUnitIdentifier},
      {std::string(UserAdFormatString), ad.adFormat},
      {std::string(UserValueString), ad.revenue},
      {std::string(UserCurrencyString), std::string(UserUsdString)}};
  AA::LogEvent(UserPaidAdImpressionString, parameters);
  // The plain impression that follows is sent only when the network's name equals none of the
  // three Google names; the match is exact, so a name that merely contains AdMob still sends it.
  LevelBasedAdImpressionEvent(parameters);
  if (ad.networkName != UserAdMobString && ad.networkName != UserGoogleAdManagerString &&
      ad.networkName != UserGoogleAdMobString)
    AA::LogEvent(UserAdImpressionString, parameters);
}

void AnalyticsManager::LevelBasedAdImpressionEvent(const Parameters& impressionData) {
  // The level is taken from the preferences, as the ad callbacks do not carry it. A stored 12
  // gives the event name Level12Rev.
  const int level = engine::PlayerPrefs::GetInt("CurrentLevelNumberForAd");
  AA::LogEvent(std::string(LevelNumber) + std::to_string(level) + std::string(Rev), impressionData);
}

void AnalyticsManager::GetNetworkDetail() {
  ShowLogs("Getting Network Details");
  const std::optional<std::string> network = engine::AttributionAnalytics::Network();
  // Covers both an absent network and an empty name; IsOrganic then keeps its stored value.
  if (!network || network->empty()) return;
  // First hit wins, so a network naming both Google and Organic is Google's.
  for (std::string_view source :
       {ApplovinString, MintegralString, TikTokString, GoogleString, OrgranicString}) {
    // A substring match, so a longer name such as Google Ads still counts as Google. The order of
    // the list decides between several hits.
    if (network->find(source) == std::string::npos) continue;
    ShowLogs(std::string(source) + " -User");
    // Written only for an organic install; a match on another source returns without touching the
    // preference.
    if (source == OrgranicString) engine::PlayerPrefs::SetInt("IsOrganic", 1);
    return;
  }
}
