#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "services/FirebaseManager.h"
#include "services/internal/AppmetricaAnalytics.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"

namespace {

using Status = AnalyticsManager::ProgressionStatus;
using Events = std::vector<std::string>;

// Every event as "sdk event members" in one line, so a table can list what each call sends.
std::string Line(const engine::AnalyticsEvent& e) {
  std::string line = e.sdk + " " + e.event;
  if (!e.members.empty()) line += " " + e.members.dump();
  return line;
}

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  AnalyticsManagerTest() {
    engine::Analytics::SetBackend(recorder);
    FirebaseManager::ResetForNewRun();
    analytics = &t.rt.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    recorder->Clear();
  }
  ~AnalyticsManagerTest() override {
    engine::Analytics::SetBackend(nullptr);
    FirebaseManager::ResetForNewRun();
    engine::Log::SetEnabled(true);
  }
  Events Sent() {
    Events lines;
    for (const auto& e : recorder->events()) lines.push_back(Line(e));
    recorder->Clear();
    return lines;
  }

  std::shared_ptr<engine::RecordingAnalytics> recorder =
      std::make_shared<engine::RecordingAnalytics>();
  platform_test::TestRuntime t;
  AnalyticsManager* analytics = nullptr;
};

struct CatalogueCase {
  const char* name;
  std::function<void(AnalyticsManager&)> call;
  const char* sent;  // one event a line
};

std::string Joined(const Events& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

using test_support::PrintTo;  // the cases print by name

const CatalogueCase kCatalogue[] = {
    {"CompleteLevel12",
     [](AnalyticsManager& a) { a.ProgressionEventSingleMode(Status::Complete, 12); },
     R"(progression progression {"status":"Complete","progression":"Level_12"}
app CompleteLevel_12
revenue custom {"name":"GameData","body":"{\"Level_12\":\"Complete\"}"})"},
    {"FailMode2Level5",
     [](AnalyticsManager& a) { a.ProgressionEventMultipleModes(Status::Fail, 2, 5); },
     R"(progression progression {"status":"Fail","progression":"Mode2Level5"}
app FailMode2Level5
revenue custom {"name":"GameData","body":"{\"Mode_2\":{\"Level_5\":\"Fail\"}}"})"},
    {"CustomStart",
     [](AnalyticsManager& a) { a.CustomProgressionEventSingleMode(Status::Start, 3, "Bonus"); },
     R"(progression progression {"status":"Start","progression":"Bonus"}
app StartBonus
revenue custom {"name":"GameData","body":"{\"Bonus\":\"Start\"}"})"},
    {"InterAdmob", [](AnalyticsManager& a) { a.SendShowingInterAdmobEvent(); },
     R"(progression ad {"action":"Show","adType":"Interstitial","adSdk":"Admob","placement":"AdmobInterstitial"}
app Show_AdmobInterstitial
app ad_inter
revenue custom {"name":"AdsData","body":"\"Show_AdmobInterstitial\""})"},
    {"InterAdmobPlaced",
     [](AnalyticsManager& a) { a.SendShowingInterAdmobEvent(AdPlacements::LevelComplete); },
     R"(progression ad {"action":"Show","adType":"Interstitial","adSdk":"Admob","placement":"LevelComplete"}
app Show_AdmobInterstitial_LevelComplete
app ad_inter
revenue custom {"name":"AdsData","body":"\"Show_AdmobInterstitial_LevelComplete\""})"},
    {"RewardedApplovin", [](AnalyticsManager& a) { a.SendShowingRewardedApplovinEvent(); },
     R"(progression ad {"action":"Show","adType":"RewardedVideo","adSdk":"AppLovin","placement":"AppLovinRewardedVideo"}
app Show_AppLovinRewardedVideo
revenue custom {"name":"AdsData","body":"\"Show_AppLovinRewardedVideo\""})"},
    {"PlacementWithoutName",
     [](AnalyticsManager& a) { a.SendShowingRewardedAdmobEvent(static_cast<AdPlacements>(0)); },
     R"(progression ad {"action":"Show","adType":"RewardedVideo","adSdk":"Admob","placement":"0"}
app Show_AdmobRewardedVideo_0
revenue custom {"name":"AdsData","body":"\"Show_AdmobRewardedVideo_0\""})"},
    {"FailedInter", [](AnalyticsManager& a) { a.SendFailedInterEvent(); },
     R"(progression ad {"action":"FailedShow","adType":"Interstitial","adSdk":"AppLovinAdmob","placement":"Interstitial"}
app FailedShow_Interstitial
revenue custom {"name":"AdsData","body":"\"FailedShow_Interstitial\""})"},
    {"Reward", [](AnalyticsManager& a) { a.SendRewardReceivedEvent("Hint"); },
     R"(progression ad {"action":"RewardReceived","adType":"RewardedVideo","adSdk":"AppLovinAdmob","placement":"Hint"}
app RewardReceived_Hint
revenue custom {"name":"AdsData","body":"\"RewardReceived_Hint\""})"},
    {"NoInternetAtStart", [](AnalyticsManager& a) { a.NoInternetInStartEvent(); },
     R"(progression design {"name":"Internet_NotConnected_at_Start"}
app Internet_NotConnected_at_Start
revenue custom {"name":"Extras","body":"{\"Internet_NotConnected_at_Start\":\"Start\"}"})"},
    {"RetryInternet", [](AnalyticsManager& a) { a.RetryInternetEvent(); },
     R"(progression design {"name":"Internet_Connected_Retry"}
app Internet_Connected_Retry
revenue custom {"name":"Extras","body":"{\"Internet_Connected_Retry\":\"InGame\"}"})"},
    {"ReviewError", [](AnalyticsManager& a) { a.ReviewsErrorEvent("Timeout"); },
     R"(progression design {"name":"Timeout"}
app RateUs_Error_Timeout
revenue custom {"name":"Extras","body":"\"Timeout\""})"},
    {"RateUsStars", [](AnalyticsManager& a) { a.RateUsStarsEvent("Stars_4"); },
     R"(app Stars_4
revenue custom {"name":"Extras","body":"\"Stars_4\""})"},
    {"GameStart", [](AnalyticsManager& a) { a.SendGameStartEvent(); },
     R"(progression progression {"status":"Start","progression":"GameStart"})"},
    // Quotes and backslashes are escaped: the body stays JSON.
    {"OddText", [](AnalyticsManager& a) { a.RateUsEvent(R"(say "hi"\)"); },
     R"(progression design {"name":"say \"hi\"\\"}
app say "hi"\
revenue custom {"name":"Extras","body":"\"say \\\"hi\\\"\\\\\""})"},
};

class AnalyticsCatalogue : public AnalyticsManagerTest,
                           public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(AnalyticsCatalogue, EachCallSendsItsNamesAndBodies) {
  GetParam().call(*analytics);
  EXPECT_EQ(Joined(Sent()), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Calls, AnalyticsCatalogue, ::testing::ValuesIn(kCatalogue),
                         test_support::ByName());

// The remote-configuration service comes up (its fetch may fail; it counts as initialised).
void InitializeRemoteConfig(platform_test::TestRuntime& t) {
  t.rt.CreateObject("FirebaseManager").AddComponent<FirebaseManager>().OnFireBase();
  t.rt.RunFrames(2);
  ASSERT_TRUE(FirebaseManager::IsFirebaseInitialized());
}

struct RevenueCase {
  const char* name;
  bool initialized;
  std::function<void(AnalyticsManager&)> call;
  Events sent;
};

// A paid impression of the direct network, or of the mediation network, as the call of a case.
std::function<void(AnalyticsManager&)> Admob(std::int64_t micros, const char* currency,
                                             AdFormat format, const char* unit) {
  return [=](AnalyticsManager& a) {
    const engine::AdValue paid{micros, currency};
    a.RevReport_Admob(&paid, format, unit);
  };
}
std::function<void(AnalyticsManager&)> Max(engine::MaxAdInfo ad) {
  return [ad](AnalyticsManager& a) { a.RevReport_Max("ignored", &ad); };
}

constexpr const char* kMaxParams =
    R"({"params":{"ad_platform":"AppLovin","ad_source":"Mintegral","ad_unit_name":"unit-7","ad_format":"BANNER","value":0.5,"currency":"USD"}})";

const RevenueCase kRevenue[] = {
    {"AdmobBannerAfterInit",
     true,
     Admob(1500000, "EUR", AdFormat::Banner, "banner-1"),
     {R"(attribution ad-revenue {"source":"admob_sdk","revenue":1.5,"currency":"USD"})",
      R"(revenue ad-revenue {"amount":1.5,"currency":"USD","adType":"Banner","adNetwork":"Admob_Native","adUnitId":"banner-1"})",
      "app paid_ad_impression", "app ad_banner"}},
    {"AdmobInterstitialAfterInit",
     true,
     Admob(250000, "EUR", AdFormat::Interstitial, "inter-1"),
     {R"(attribution ad-revenue {"source":"admob_sdk","revenue":0.25,"currency":"USD"})",
      R"(revenue ad-revenue {"amount":0.25,"currency":"USD","adType":"Interstitial","adNetwork":"Admob_Native","adUnitId":"inter-1"})",
      "app paid_ad_impression",
      R"(app Level12Rev {"params":{"ad_platform":"Admob","ad_source":"Simple Admob","ad_format":"Admob_Interstitial","value":0.25,"currency":"EUR"}})"}},
    {"AdmobBeforeInit",
     false,
     Admob(250000, "USD", AdFormat::AppOpen, "open-1"),
     {R"(attribution ad-revenue {"source":"admob_sdk","revenue":0.25,"currency":"USD"})",
      R"(revenue ad-revenue {"amount":0.25,"currency":"USD","adType":"Other","adNetwork":"Admob_Native","adUnitId":"open-1"})"}},
    {"MaxBannerAfterInit",
     true,
     Max({"unit-7", "BANNER", "Mintegral", 0.5}),
     {R"(attribution ad-revenue {"source":"applovin_max_sdk","revenue":0.5,"currency":"USD","network":"Mintegral","unit":"BANNER_unit-7"})",
      R"(revenue ad-revenue {"amount":0.5,"currency":"USD","adType":"Banner","adNetwork":"Mintegral","adUnitId":"unit-7"})",
      "app ad_banner", std::string("app paid_ad_impression ") + kMaxParams,
      std::string("app Level12Rev ") + kMaxParams, std::string("app ad_impression ") + kMaxParams}},
    {"MaxFromAdMobSendsNoImpression",
     true,
     Max({"unit-8", "NATIVE", "AdMob", 0.5}),
     {R"(attribution ad-revenue {"source":"applovin_max_sdk","revenue":0.5,"currency":"USD","network":"AdMob","unit":"NATIVE_unit-8"})",
      // An unknown label is reported as an interstitial; the parameter keeps the label.
      R"(revenue ad-revenue {"amount":0.5,"currency":"USD","adType":"Interstitial","adNetwork":"AdMob","adUnitId":"unit-8"})",
      R"(app paid_ad_impression {"params":{"ad_platform":"AppLovin","ad_source":"AdMob","ad_unit_name":"unit-8","ad_format":"NATIVE","value":0.5,"currency":"USD"}})",
      R"(app Level12Rev {"params":{"ad_platform":"AppLovin","ad_source":"AdMob","ad_unit_name":"unit-8","ad_format":"NATIVE","value":0.5,"currency":"USD"}})"}},
    {"NoValueSendsNothing",
     true,
     [](AnalyticsManager& a) {
       a.RevReport_Admob(nullptr, AdFormat::Banner, "x");
       a.RevReport_Max("x", nullptr);
     },
     {}},
};

class AnalyticsRevenue : public AnalyticsManagerTest,
                         public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(AnalyticsRevenue, ReportsReachTheServicesTheInitialisationAllows) {
  engine::PlayerPrefs::SetInt("CurrentLevelNumberForAd", 12);
  if (GetParam().initialized) InitializeRemoteConfig(t);
  recorder->Clear();
  GetParam().call(*analytics);
  EXPECT_EQ(Sent(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Reports, AnalyticsRevenue, ::testing::ValuesIn(kRevenue),
                         test_support::ByName());

TEST_F(AnalyticsManagerTest, TheAttributionNetworkIsClassedByTheFirstNameItContains) {
  struct Case {
    std::optional<std::string> network;
    bool organic;
  };
  for (const Case& c : {Case{"Google Organic Search", false}, Case{"Organic", true},
                        Case{std::nullopt, false}, Case{"", false}}) {
    SCOPED_TRACE(c.network.value_or("(none)"));
    engine::PlayerPrefs::DeleteKey("IsOrganic");
    recorder->SetAttributionNetwork(c.network);
    analytics->GetNetworkDetail();
    EXPECT_EQ(engine::PlayerPrefs::HasKey("IsOrganic"), c.organic);
  }
}

TEST_F(AnalyticsManagerTest, WithTheSwitchOffTheAppLogsNothing) {
  engine::LogCapture log;
  analytics->ProgressionEventSingleMode(Status::Start, 1);
  engine::Log::Error("an error elsewhere in the app");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(AnalyticsManager::Instance, analytics);
}

TEST(AppmetricaBody, OneTwoAndThreeElements) {
  using A = AppmetricaAnalytics;
  EXPECT_EQ(A::GetJsonFromParams({"FailedShow_Interstitial"}), "\"FailedShow_Interstitial\"");
  EXPECT_EQ(A::GetJsonFromParams({"Level_12", "Complete"}), R"({"Level_12":"Complete"})");
  EXPECT_EQ(A::GetJsonFromParams({"Mode_2", "Level_5", "Fail"}),
            R"({"Mode_2":{"Level_5":"Fail"}})");
  EXPECT_EQ(A::GetJsonFromParams({"tab\there", "\x01"}), R"({"tab\there":"\u0001"})");
}

}  // namespace
