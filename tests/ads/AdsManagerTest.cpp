#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ads/AdRig.h"

namespace {

using ads_test::AdOp;
using ads_test::AdRig;

// Gaps between consecutive load requests, each after the previous one's failure.
std::vector<double> Gaps(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

void ExpectGaps(const std::vector<double>& gaps, const std::vector<double>& expected) {
  ASSERT_GE(gaps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << i;
}

// Each failure answers half a second after its request, then waits 2^n seconds.
TEST(AdsManagerTest, FailedLoadsRetryAfterADoublingDelayThatASuccessResets) {
  AdRig::Options options;
  options.ads.mediationInterstitial = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(0.6 + 0.5 + 2 + 0.5 + 4 + 0.5 + 8 + 0.1);
  ExpectGaps(Gaps(rig.trace.Times("ad", AdOp("mediation", "load-interstitial"))), {2.5, 4.5, 8.5});
  EXPECT_EQ(rig.mediation->interstitialRetryAttempt(), 3);
  // The rewarded count is its own: rewarded videos fill.
  EXPECT_EQ(rig.mediation->rewardedRetryAttempt(), 0);

  engine::SimulatedAdSettings fill = rig.sdks().settings();
  fill.mediationInterstitial = engine::AdFill::Fill;
  rig.sdks().SetSettings(fill);
  rig.Run(16 + 1);
  EXPECT_EQ(rig.mediation->interstitialRetryAttempt(), 0);
  ASSERT_TRUE(rig.mediation->IsInterstitialReady());

  fill.mediationInterstitial = engine::AdFill::NoFill;
  rig.sdks().SetSettings(fill);
  rig.trace.Clear();
  rig.mediation->ShowInterstitial();  // the loaded one shows; the reload after it fails
  rig.Run(0.1);
  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);
  rig.Run(0.5 + 2 + 0.2);
  ExpectGaps(Gaps(rig.trace.Times("ad", AdOp("mediation", "load-interstitial"))), {2.5});
}

TEST(AdsManagerTest, RetryDelayDoublesWithoutBoundAndNeverBecomesInfinite) {
  EXPECT_EQ(AdsManager::RetryDelay(1), 2);
  EXPECT_EQ(AdsManager::RetryDelay(2), 4);
  EXPECT_EQ(AdsManager::RetryDelay(3), 8);
  EXPECT_EQ(AdsManager::RetryDelay(30), 1073741824.0f);
  EXPECT_TRUE(std::isfinite(AdsManager::RetryDelay(5000)));
  EXPECT_TRUE(std::isfinite(AdsManager::RetryDelay(INT32_MAX)));
}

// The show call sets the flag, and the displayed report sets it again; one return consumes it.
TEST(AdsManagerTest, RewardedVideoSetsTheSuppressionFlagAtTheShowAndWhenDisplayed) {
  AdRig rig;
  rig.Run(1);
  ASSERT_TRUE(rig.mediation->IsRewardedAdAvailable());
  rig.mediation->ShowRewardedAd();
  EXPECT_TRUE(AppOpenAdCaller::IsInterstitialAdPresent);
  AppOpenAdCaller::IsInterstitialAdPresent = false;
  rig.Run(0.1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "displayed")), 1);
  EXPECT_TRUE(AppOpenAdCaller::IsInterstitialAdPresent);

  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);  // closed without the reward
  rig.Run(0.5);
  EXPECT_FALSE(AppOpenAdCaller::IsInterstitialAdPresent);  // the return's attempt took it
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-app-open")), 0);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "reward")), 0);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "load-rewarded")),
            2);  // reloaded after the close
}

TEST(AdsManagerTest, CollapsedRectangleIsNotShownUntilItLoadsAgain) {
  AdRig rig;
  rig.Run(1);
  rig.mediation->ShowMREC();
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), 1);
  rig.sdks().ClickMrec();
  rig.Run(1.1);
  EXPECT_TRUE(rig.logs->Contains("Max simple banner is Expanded"));
  EXPECT_TRUE(rig.logs->Contains("Max simple banner is collapsed"));
  EXPECT_FALSE(rig.mediation->IsRectBannerAdAvailable());
  rig.mediation->ShowMREC();
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), 1);
  rig.Run(0.6);
  EXPECT_TRUE(rig.mediation->IsRectBannerAdAvailable());
}

}  // namespace
