#include "platform/adnetworks/SimulatedAdSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/adnetworks/MediationAdSdk.h"
#include "support/CaseName.h"

namespace platform_test {
namespace {

using engine::AdFill;
using engine::SimulatedAdSettings;

struct GoodSetting {
  const char* setting;
  std::function<bool(const SimulatedAdSettings&)> holds;
};
// Each case prints as its setting, quoted and escaped: the text its test name is made from.
void PrintTo(const GoodSetting& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.setting);
}

class AdSettingGood : public ::testing::TestWithParam<GoodSetting> {};

TEST_P(AdSettingGood, TakesEffectAndLeavesTheRestAlone) {
  SimulatedAdSettings settings;
  EXPECT_EQ(settings.Apply(GetParam().setting), std::nullopt);
  EXPECT_TRUE(GetParam().holds(settings));
  // Exactly one member moved away from the defaults.
  const SimulatedAdSettings defaults;
  int changed = 0;
  for (auto field :
       {&SimulatedAdSettings::mediationInterstitial, &SimulatedAdSettings::mediationRewarded,
        &SimulatedAdSettings::mediationBanner, &SimulatedAdSettings::mediationMrec,
        &SimulatedAdSettings::primaryInterstitial, &SimulatedAdSettings::primaryRewarded,
        &SimulatedAdSettings::primaryBanner, &SimulatedAdSettings::primaryAppOpen})
    changed += settings.*field != defaults.*field;
  changed += settings.loadLatency != defaults.loadLatency;
  changed += settings.revenue != defaults.revenue;
  EXPECT_LE(changed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdSettingGood,
    ::testing::Values(
        GoodSetting{"mediation.interstitial=nofill",
                    [](auto& s) { return s.mediationInterstitial == AdFill::NoFill; }},
        GoodSetting{"mediation.rewarded=show-fail",
                    [](auto& s) { return s.mediationRewarded == AdFill::ShowFail; }},
        GoodSetting{"mediation.banner=nofill",
                    [](auto& s) { return s.mediationBanner == AdFill::NoFill; }},
        GoodSetting{"mediation.mrec=nofill",
                    [](auto& s) { return s.mediationMrec == AdFill::NoFill; }},
        GoodSetting{"primary.interstitial=show-fail",
                    [](auto& s) { return s.primaryInterstitial == AdFill::ShowFail; }},
        GoodSetting{"primary.rewarded=nofill",
                    [](auto& s) { return s.primaryRewarded == AdFill::NoFill; }},
        GoodSetting{"primary.banner=nofill",
                    [](auto& s) { return s.primaryBanner == AdFill::NoFill; }},
        GoodSetting{"primary.app-open=show-fail",
                    [](auto& s) { return s.primaryAppOpen == AdFill::ShowFail; }},
        GoodSetting{"primary.app-open=fill",
                    [](auto& s) { return s.primaryAppOpen == AdFill::Fill; }},
        GoodSetting{"load-latency=0", [](auto& s) { return s.loadLatency == 0; }},
        GoodSetting{"load-latency=2.25", [](auto& s) { return s.loadLatency == 2.25; }},
        GoodSetting{"load-latency=.5", [](auto& s) { return s.loadLatency == 0.5; }},
        GoodSetting{"load-latency=3600", [](auto& s) { return s.loadLatency == 3600; }},
        GoodSetting{"revenue=0.0125", [](auto& s) { return s.revenue == 0.0125; }},
        GoodSetting{"revenue=1000", [](auto& s) { return s.revenue == 1000; }}),
    [](const auto& row) { return test_support::CaseName(row.param.setting, row.index); });

struct BadSetting {
  const char* setting;
  const char* message;
};
void PrintTo(const BadSetting& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.setting);
}

class AdSettingBad : public ::testing::TestWithParam<BadSetting> {};

TEST_P(AdSettingBad, IsRefusedWithOneLineAndChangesNothing) {
  SimulatedAdSettings settings;
  settings.loadLatency = 1;
  const std::optional<std::string> problem = settings.Apply(GetParam().setting);
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, GetParam().message);
  EXPECT_EQ(problem->find('\n'), std::string::npos);
  EXPECT_EQ(settings.loadLatency, 1);
  EXPECT_EQ(settings.revenue, SimulatedAdSettings{}.revenue);
  EXPECT_EQ(settings.mediationInterstitial, AdFill::Fill);
}

// The messages quote nothing of the setting (its callers quote it by the front ends' rule), so
// a setting's escape bytes or length never reach them.
INSTANTIATE_TEST_SUITE_P(
    Table, AdSettingBad,
    ::testing::Values(
        BadSetting{"mediation.interstitial", R"(an ads setting is written NAME=VALUE)"},
        BadSetting{"mediation.interstitial=",
                   R"(ads setting mediation.interstitial takes fill, nofill or show-fail)"},
        BadSetting{"mediation.interstitial=Fill",
                   R"(ads setting mediation.interstitial takes fill, nofill or show-fail)"},
        BadSetting{
            "mediation.app-open=fill",
            R"(unknown ads setting (known: mediation.interstitial, mediation.rewarded, mediation.banner, mediation.mrec, primary.interstitial, primary.rewarded, primary.banner, primary.app-open, load-latency, revenue))"},
        BadSetting{
            " revenue=1",
            R"(unknown ads setting (known: mediation.interstitial, mediation.rewarded, mediation.banner, mediation.mrec, primary.interstitial, primary.rewarded, primary.banner, primary.app-open, load-latency, revenue))"},
        BadSetting{"load-latency=-1",
                   R"(ads setting load-latency takes a number from 0 to 3600 (seconds))"},
        BadSetting{"load-latency=3600.5",
                   R"(ads setting load-latency takes a number from 0 to 3600 (seconds))"},
        BadSetting{"load-latency=1e2",
                   R"(ads setting load-latency takes a number from 0 to 3600 (seconds))"},
        BadSetting{"load-latency=nan",
                   R"(ads setting load-latency takes a number from 0 to 3600 (seconds))"},
        BadSetting{"load-latency=1.2.3",
                   R"(ads setting load-latency takes a number from 0 to 3600 (seconds))"},
        BadSetting{"load-latency=.",
                   R"(ads setting load-latency takes a number from 0 to 3600 (seconds))"},
        BadSetting{"revenue=1001",
                   R"(ads setting revenue takes a number from 0 to 1000 (US dollars))"},
        BadSetting{"revenue= 1",
                   R"(ads setting revenue takes a number from 0 to 1000 (US dollars))"}),
    [](const auto& row) { return test_support::CaseName(row.param.setting, row.index); });

TEST(ConsentAnswerNamed, KnowsTheFourWordsAndNothingElse) {
  EXPECT_EQ(engine::ConsentAnswerNamed("required"), engine::ConsentAnswer::Required);
  EXPECT_EQ(engine::ConsentAnswerNamed("not-required"), engine::ConsentAnswer::NotRequired);
  EXPECT_EQ(engine::ConsentAnswerNamed("obtained"), engine::ConsentAnswer::Obtained);
  EXPECT_EQ(engine::ConsentAnswerNamed("error"), engine::ConsentAnswer::Error);
  EXPECT_EQ(engine::ConsentAnswerNamed("Required"), std::nullopt);
  EXPECT_EQ(engine::ConsentAnswerNamed(""), std::nullopt);
}

TEST(MaxErrorInfo, ReadsAsTheNetworksLogLinesShowIt) {
  EXPECT_EQ((engine::MaxErrorInfo{204, "No Fill"}.ToString()),
            "MaxError(code=204, message=No Fill)");
}

}  // namespace
}  // namespace platform_test
