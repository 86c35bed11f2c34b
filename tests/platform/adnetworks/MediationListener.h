#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/adnetworks/AdRig.h"
#include "platform/adnetworks/MediationAdSdk.h"

namespace platform_test {

// Every event of the mediation network into a log, as "<group> <event> <unit> <details>".
inline void ListenToMediation(engine::MediationAdSdk& network, SharedLog& log) {
  using engine::MaxAdInfo;
  using engine::MaxErrorInfo;
  auto money = [](double revenue) { return nlohmann::json(revenue).dump(); };
  network.OnSdkInitializedEvent.Add([&log] { log.Add("initialized"); });
  auto fullScreen = [&](engine::MediationAdSdk::FullScreenEvents& events, std::string group) {
    events.OnAdLoadedEvent.Add([&log, group](const std::string& unit, const MaxAdInfo& info) {
      log.Add(group + " loaded " + unit + " " + info.adFormat + " " + info.networkName);
    });
    events.OnAdLoadFailedEvent.Add([&log, group](const std::string& unit, const MaxErrorInfo& e) {
      log.Add(group + " load-failed " + unit + " " + e.ToString());
    });
    events.OnAdDisplayedEvent.Add([&log, group](const std::string& unit, const MaxAdInfo&) {
      log.Add(group + " displayed " + unit);
    });
    events.OnAdDisplayFailedEvent.Add(
        [&log, group](const std::string& unit, const MaxErrorInfo& e, const MaxAdInfo&) {
          log.Add(group + " display-failed " + unit + " " + e.ToString());
        });
    events.OnAdHiddenEvent.Add([&log, group](const std::string& unit, const MaxAdInfo&) {
      log.Add(group + " hidden " + unit);
    });
    events.OnAdRevenuePaidEvent.Add(
        [&log, group, money](const std::string& unit, const MaxAdInfo& info) {
          log.Add(group + " paid " + unit + " " + money(info.revenue));
        });
  };
  fullScreen(network.Interstitial, "inter");
  fullScreen(network.Rewarded, "rewarded");
  network.Rewarded.OnAdReceivedRewardEvent.Add([&log](const std::string& unit,
                                                      const engine::MaxReward& reward,
                                                      const MaxAdInfo&) {
    log.Add("rewarded reward " + unit + " " + reward.label + " " + std::to_string(reward.amount));
  });
  auto banner = [&](engine::MediationAdSdk::BannerEvents& events, std::string group) {
    events.OnAdLoadedEvent.Add([&log, group](const std::string& unit, const MaxAdInfo& info) {
      log.Add(group + " loaded " + unit + " " + info.adFormat);
    });
    events.OnAdLoadFailedEvent.Add([&log, group](const std::string& unit, const MaxErrorInfo& e) {
      log.Add(group + " load-failed " + unit + " " + e.ToString());
    });
    events.OnAdRevenuePaidEvent.Add(
        [&log, group, money](const std::string& unit, const MaxAdInfo& info) {
          log.Add(group + " paid " + unit + " " + money(info.revenue));
        });
  };
  banner(network.Banner, "banner");
  banner(network.MRec, "mrec");
  network.MRec.OnAdExpandedEvent.Add(
      [&log](const std::string& unit, const MaxAdInfo&) { log.Add("mrec expanded " + unit); });
  network.MRec.OnAdCollapsedEvent.Add(
      [&log](const std::string& unit, const MaxAdInfo&) { log.Add("mrec collapsed " + unit); });
}

}  // namespace platform_test
