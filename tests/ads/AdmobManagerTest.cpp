#include "ads/AdmobManager.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ads/AdRig.h"
#include "platform/adnetworks/AdSdks.h"
#include "platform/adnetworks/PrimaryAdSdk.h"
#include "platform/core/Time.h"

namespace {

using ads_test::AdOp;
using ads_test::AdRig;

TEST(AdmobManagerTest, ReadinessAskedWithNothingLoadedStartsALoadAndAnswersFalse) {
  AdRig::Options options;
  options.ads.primaryInterstitial = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(1.1);
  const int loads = rig.trace.Count("ad", AdOp("primary", "load-interstitial"));
  EXPECT_FALSE(rig.primary->IsInterstitialReady());
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-interstitial")), loads + 1);

  engine::SimulatedAdSettings fill = rig.sdks().settings();
  fill.primaryInterstitial = engine::AdFill::Fill;
  rig.sdks().SetSettings(fill);
  EXPECT_FALSE(rig.primary->IsInterstitialReady());
  rig.Run(0.6);
  EXPECT_TRUE(rig.primary->IsInterstitialReady());
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-interstitial")), loads + 2);
}

TEST(AdmobManagerTest, ClosingReloadsAndLogsInTheirOwnOrder) {
  AdRig rig;
  rig.Run(1.1);
  // Start-up logs request lines too; clearing them leaves only those caused by the two closings.
  rig.logs->Clear();
  rig.primary->ShowInterstitial();
  rig.Run(0.1);
  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);
  rig.Run(0.1);
  rig.primary->ShowRewardedAd();
  rig.Run(0.1);
  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);
  rig.Run(0.1);

  // Joining the lines with newlines lets one search prove that two messages are adjacent and in
  // order. The interstitial logs its closing before the new request, the rewarded video after it.
  std::string lines;
  for (const auto& line : rig.logs->lines()) lines += line.text + "\n";
  EXPECT_NE(lines.find("Interstitial ad closed.\nAdmob RequestInterstitial\n"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("Admob RequestRewarded\nRewarded ad closed.\n"), std::string::npos) << lines;
}

TEST(AdmobManagerTest, FailedSecondReadinessAnswerReportsAFailedRewardedShow) {
  AdRig::Options options;
  options.ads.primaryRewarded = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(1.1);
  rig.primary->ShowRewardedAd();
  EXPECT_TRUE(rig.logs->Contains("Admob ShowRewardedAd:False"));
  EXPECT_TRUE(rig.logs->Contains("Rewarded Failed"));
  EXPECT_EQ(rig.Analytics("progression", "ad", "action", "FailedShow"), 1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-rewarded")), 0);
}

// One request at start-up when the remote configuration asks for it, with a fresh GUID; a paid
// impression reports the banner format with the collapsible unit.
TEST(AdmobManagerTest, CollapsibleBannerIsRequestedOnceWithAFreshGuid) {
  AdRig rig;
  rig.game->isToShowCollapsableBanner = true;
  rig.Run(1.1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "create-banner")), 1);
  EXPECT_TRUE(rig.logs->Contains("Banner is admob: True"));
  EXPECT_TRUE(rig.logs->Contains("Banner is Collapsable"));
  const std::regex guid(
      "New GUID : [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  bool found = false;
  for (const auto& line : rig.logs->lines()) found |= std::regex_match(line.text, guid);
  EXPECT_TRUE(found);
  EXPECT_TRUE(rig.primary->IsBannerReady());
}

TEST(AdmobManagerTest, NoCollapsibleBannerUnlessAskedFor) {
  AdRig rig;
  rig.Run(2);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "create-banner")), 0);
}

// The adaptive width is the safe area's when it has one, else the screen's, in device units.
TEST(AdmobManagerTest, AdaptiveWidthFromTheSafeAreaOrTheScreen) {
  AdRig rig;
  rig.Run(1.1);
  const float scale = engine::AdSdks::Primary().DeviceScale();
  // The safe area is narrower than the screen, so the two sources give different widths: at a
  // scale of 3 they would be 320 and 360.
  rig.t.rt.SetScreen(1080, 1920, 420, engine::Rect{0, 0, 960, 1800});
  rig.primary->RequestBanner(false);
  EXPECT_EQ(rig.primary->rectangleAdSize().width, static_cast<int>(960 / scale));
  // A safe area of zero width counts as absent. The banner is requested again because the size is
  // worked out per request.
  rig.t.rt.SetScreen(1080, 1920, 420, engine::Rect{0, 0, 0, 0});
  rig.primary->RequestBanner(false);
  EXPECT_EQ(rig.primary->rectangleAdSize().width, static_cast<int>(1080 / scale));
}

}  // namespace
