#include "ads/AdsCaller.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "ads/AdRig.h"
#include "flow/PrefsHandler.h"
#include "platform/core/PlayerPrefs.h"
#include "puzzle/EventManager.h"
#include "support/CaseName.h"

namespace {

using ads_test::AdOp;
using ads_test::AdRig;
using Tavro::Pathlet::PrefsHandler;

// The networks are ready and the first loads are in after a second.
constexpr double Settle = 1.0;

testing::AssertionResult InState(const AdsCaller& caller, bool started, bool ready) {
  if (caller.timerStarted() == started && caller.adReady() == ready)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "_startTimer " << caller.timerStarted() << ", _adReady " << caller.adReady();
}

TEST(AdsCallerTest, CountdownGoesIdleCountingDueArmedAndBackToCounting) {
  AdRig rig;
  rig.Run(Settle);
  AdsCaller& caller = *rig.caller;
  EXPECT_TRUE(InState(caller, false, false));  // Idle at launch

  caller.StartAdTimer();
  EXPECT_TRUE(InState(caller, true, false));  // Counting the installation's first countdown
  EXPECT_FLOAT_EQ(caller.timeLeft(), 60);
  EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::FirstAdWatched));
  EXPECT_TRUE(rig.logs->Contains("First Ad timer: 60"));

  rig.Run(59.5);
  EXPECT_TRUE(InState(caller, true, false));
  caller.ShowTimerAd();  // a completion within the countdown shows nothing
  rig.Run(0.6);
  EXPECT_TRUE(InState(caller, false, true));  // Due

  caller.StartAdTimer();                     // the next level load arms it again
  EXPECT_TRUE(InState(caller, true, true));  // Due and armed: it does not run
  EXPECT_FLOAT_EQ(caller.timeLeft(), 30);
  rig.Run(40);
  EXPECT_FLOAT_EQ(caller.timeLeft(), 30);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-interstitial")), 0);

  caller.ShowTimerAd();
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-interstitial")), 1);
  EXPECT_TRUE(InState(caller, true, false));  // a fresh countdown runs while the ad is up
  EXPECT_FLOAT_EQ(caller.timeLeft(), 30);
}

struct DurationCase {
  const char* name;
  bool firstAdWatched;
  int levelNumber;
  float expected;
};
using test_support::PrintTo;  // the cases print by name

class CountdownLength : public testing::TestWithParam<DurationCase> {};

// The threshold is judged when each countdown is armed.
TEST_P(CountdownLength, FollowsTheFirstAdFlagAndTheLevelNumber) {
  const DurationCase& c = GetParam();
  AdRig rig;
  PrefsHandler::SetBool(PrefsHandler::FirstAdWatched, c.firstAdWatched);
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, c.levelNumber);
  rig.caller->StartAdTimer();
  EXPECT_FLOAT_EQ(rig.caller->timeLeft(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountdownLength,
                         testing::Values(DurationCase{"FirstOfTheInstallation", false, 40, 60},
                                         DurationCase{"Level25", true, 25, 30},
                                         DurationCase{"Level26", true, 26, 45}),
                         test_support::ByName());

TEST(AdsCallerTest, DueWithNothingAvailableStaysDueAndAsksTheDirectNetworkEachTime) {
  AdRig::Options options;
  options.ads.mediationInterstitial = engine::AdFill::NoFill;
  options.ads.primaryInterstitial = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(Settle);
  rig.caller->StartAdTimer();
  rig.Run(61);
  const int loadsBefore = rig.trace.Count("ad", AdOp("primary", "load-interstitial"));

  for (int completion = 1; completion <= 3; ++completion) {
    rig.caller->ShowTimerAd();
    EXPECT_TRUE(InState(*rig.caller, false, true));
    EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-interstitial")),
              loadsBefore + completion);
    rig.Run(1);
  }
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-interstitial")), 0);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-interstitial")), 0);
}

TEST(AdsCallerTest, InterstitialFallsBackToTheDirectNetwork) {
  AdRig::Options options;
  options.ads.mediationInterstitial = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(Settle);
  ASSERT_TRUE(rig.caller->IsInterstitialAdAvailable());
  rig.caller->ShowInterstitialAd();
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-interstitial")), 0);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-interstitial")), 1);
  EXPECT_TRUE(AppOpenAdCaller::IsInterstitialAdPresent);
}

// Both networks without a rewarded video: the "NoAd" pop-up and the failed event, once for two
// presses within 0.3 s, again for a press after the guard cleared.
TEST(AdsCallerTest, RewardedWithNoneAnywhereOpensNoAdAndTheGuardTakesOneOfTwoTaps) {
  AdRig::Options options;
  options.ads.mediationRewarded = engine::AdFill::NoFill;
  options.ads.primaryRewarded = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(Settle);
  auto failed = [&] { return rig.Analytics("progression", "ad", "action", "FailedShow"); };

  rig.caller->ShowRewardedAd();
  rig.caller->ShowRewardedAd();
  EXPECT_TRUE(rig.noAd->activeSelf());
  EXPECT_EQ(failed(), 1);
  EXPECT_TRUE(rig.caller->rewardedCallPending());

  rig.Run(0.3);
  EXPECT_FALSE(rig.caller->rewardedCallPending());
  rig.caller->ShowRewardedAd();
  EXPECT_EQ(failed(), 2);
}

struct RewardCase {
  const char* name;
  Variables::ObjectType type;
  const char* signal;  // none for None
  const char* reported;
};
class RewardRoute : public testing::TestWithParam<RewardCase> {};

// Watched to its end, a rewarded video pays 0.2 s later from the main loop, restarts the
// countdown (cancelling a due interstitial) and reports the reward; the kind stays set.
TEST_P(RewardRoute, PaysAfterTheDelayAndResetsTheCountdown) {
  const RewardCase& c = GetParam();
  AdRig rig;
  rig.Run(Settle);
  rig.caller->StartAdTimer();
  rig.Run(61);
  ASSERT_TRUE(rig.caller->adReady());

  Variables::rewardType = c.type;
  rig.caller->ShowRewardedAd();
  rig.Run(0.1);
  ASSERT_TRUE(rig.sdks().fullScreenAdShown());
  ASSERT_EQ(rig.sdks().WatchShownAd(), std::nullopt);
  rig.Run(0.1);
  ASSERT_EQ(rig.trace.Count("ad", AdOp("mediation", "reward")), 1);
  const double rewardAt = rig.trace.Times("ad", AdOp("mediation", "reward")).front();
  rig.Run(0.3);

  for (const char* name : {"onDisplayHint", "onSkipLevel"}) {
    const std::vector<double> raised = rig.trace.Times("signal", {{"name", name}});
    if (c.signal && std::string(name) == c.signal) {
      ASSERT_EQ(raised.size(), 1u);
      EXPECT_GE(raised.front() - rewardAt, 0.2 - 1e-6);
    } else {
      EXPECT_TRUE(raised.empty()) << name;
    }
  }
  EXPECT_TRUE(InState(*rig.caller, true, false));
  EXPECT_NEAR(rig.caller->timeLeft(), 30, 0.5);
  EXPECT_EQ(rig.Analytics("app", std::string("RewardReceived_") + c.reported), 1);
  EXPECT_EQ(Variables::rewardType, c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardRoute,
    testing::Values(RewardCase{"Hint", Variables::ObjectType::Hint, "onDisplayHint", "Hint"},
                    RewardCase{"Skip", Variables::ObjectType::SkipLevel, "onSkipLevel",
                               "SkipLevel"},
                    RewardCase{"None", Variables::ObjectType::None, nullptr, "None"}),
    test_support::ByName());

TEST(AdsCallerTest, RewardedFallsBackToTheDirectNetworkAndClosingEarlyPaysNothing) {
  AdRig::Options options;
  options.ads.mediationRewarded = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(Settle);
  Variables::rewardType = Variables::ObjectType::Hint;

  rig.caller->ShowRewardedAd();
  rig.Run(0.1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-rewarded")), 1);
  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);
  rig.Run(1);
  EXPECT_TRUE(rig.trace.Times("signal", {{"name", "onDisplayHint"}}).empty());

  rig.Run(0.5);  // the closed video was replaced
  rig.caller->ShowRewardedAd();
  rig.Run(0.1);
  ASSERT_EQ(rig.sdks().WatchShownAd(), std::nullopt);
  rig.Run(0.5);
  EXPECT_EQ(rig.trace.Count("signal", {{"name", "onDisplayHint"}}), 1);
}

struct BannerCase {
  const char* name;
  bool singleBanner;
  bool bannerWithRectangle;  // the bottom banner is still up beside the rectangle
};
class BannerRules : public testing::TestWithParam<BannerCase> {};

// In single-banner mode the rectangle hides the bottom banner until the next level load shows it
// again; hiding the rectangle does not bring it back.
TEST_P(BannerRules, RectangleAndBottomBanner) {
  const BannerCase& c = GetParam();
  AdRig rig;
  rig.game->isToShowSingleBanner = c.singleBanner;
  rig.Run(Settle);
  rig.caller->ShowBanner();
  rig.Run(0.1);
  rig.caller->ShowRectBanner();
  rig.Run(0.1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), 1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "hide-banner")), c.bannerWithRectangle ? 0 : 1);

  rig.caller->DestroyRectBanner();
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "hide-mrec")), 1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-banner")), 1);
  rig.caller->ShowBanner();  // the next level load
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-banner")), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerRules,
                         testing::Values(BannerCase{"TwoBanners", false, true},
                                         BannerCase{"SingleBanner", true, false}),
                         test_support::ByName());

TEST(AdsCallerTest, RectangleBeforeItLoadedShowsAndAsksForNothing) {
  AdRig::Options options;
  options.ads.mediationMrec = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(Settle);
  rig.caller->ShowRectBanner();
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), 0);
}

// The registered facade keeps its countdown when a reloaded scene brings another.
TEST(AdsCallerTest, ASecondFacadeIsIgnored) {
  AdRig rig;
  rig.Run(Settle);
  rig.caller->StartAdTimer();
  AdsCaller& second = rig.t.rt.CreateObject("AdsCaller 2").AddComponent<AdsCaller>();
  rig.Run(0.1);
  EXPECT_EQ(AdsCaller::Instance, rig.caller);
  EXPECT_FALSE(second.timerStarted());
  EXPECT_TRUE(rig.caller->timerStarted());
}

}  // namespace
