#include "ads/AppOpenAdCaller.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "ads/AdRig.h"
#include "flow/PrefsHandler.h"
#include "support/CaseName.h"

namespace {

using ads_test::AdOp;
using ads_test::AdRig;
using Tavro::Pathlet::PrefsHandler;

// Background and back; then the attempt (the frame after the report) and a load it starts
// (half a second on) are in.
void Return(AdRig& rig) {
  rig.t.rt.SetPaused(true);
  rig.Frames(2);
  rig.t.rt.SetPaused(false);
  // At 60 frames a second this runs 42 frames. At the one frame a second of the age cases
  // ceil(0.7) is 1, so the minimum of 4 applies and leaves frames for both the attempt and the
  // load.
  rig.Frames(std::max(4, static_cast<int>(std::ceil(0.7 * rig.fps()))));
}

TEST(AppOpenAdCallerTest, FirstLaunchLoadsAtTheFirstReturnAndShowsAtTheSecond) {
  AdRig rig;
  rig.Run(4);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-app-open")), 0);
  EXPECT_TRUE(PrefsHandler::GetBool(PrefsHandler::IsFirstTimeLoading));

  Return(rig);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-app-open")), 1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-app-open")), 0);
  Return(rig);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-app-open")), 1);
  // The banners make way: the bottom one hidden before, the rectangle right after.
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "hide-banner")), 1);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "hide-mrec")), 1);
  EXPECT_TRUE(rig.logs->Contains("App State is Foreground"));

  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);
  rig.Run(0.2);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-banner")), 1);
  EXPECT_TRUE(rig.logs->Contains("App open ad closed."));
}

TEST(AppOpenAdCallerTest, LaterLaunchesTryThreeSecondsAfterTheNetworkIsReady) {
  AdRig::Options options;
  options.laterLaunch = true;
  AdRig rig(options);
  rig.Run(3.4);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-app-open")), 0);
  rig.Run(0.3);
  ASSERT_EQ(rig.trace.Count("ad", AdOp("primary", "load-app-open")), 1);
  const double ready = rig.trace.Times("ad", AdOp("primary", "initialized")).front();
  EXPECT_NEAR(rig.trace.Times("ad", AdOp("primary", "load-app-open")).front() - ready, 3, 0.05);
}

TEST(AppOpenAdCallerTest, ReturnFromAnInterstitialOnlyClearsTheFlag) {
  AdRig rig;
  rig.Run(1);
  Return(rig);  // holds an app-open ad now
  ASSERT_TRUE(rig.appOpen->IsAppOpenAdAvailable());
  rig.caller->ShowInterstitialAd();
  rig.Run(0.1);
  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);
  rig.Run(0.5);
  EXPECT_FALSE(AppOpenAdCaller::IsInterstitialAdPresent);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-app-open")), 0);
  Return(rig);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-app-open")), 1);
}

struct AgeCase {
  const char* name;
  double hours;
  bool shown;
};
using test_support::PrintTo;  // the cases print by name

class AppOpenAge : public testing::TestWithParam<AgeCase> {};

// An ad held six hours or more is not shown: the attempt loads a replacement instead.
TEST_P(AppOpenAge, OldAdsAreReplacedNotShown) {
  AdRig::Options options;
  options.fps = 1;  // hours of foreground at one frame a second
  AdRig rig(options);
  rig.Run(2);
  Return(rig);
  ASSERT_TRUE(rig.appOpen->holdsAd());
  rig.Run(GetParam().hours * 3600);
  Return(rig);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-app-open")), GetParam().shown ? 1 : 0);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-app-open")), GetParam().shown ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppOpenAge,
                         testing::Values(AgeCase{"FiveHours", 5, true},
                                         AgeCase{"SevenHours", 7, false}),
                         test_support::ByName());

TEST(AppOpenAdCallerTest, FailedLoadIsLoggedAndTriedAgainAtTheNextReturn) {
  AdRig::Options options;
  options.ads.primaryAppOpen = engine::AdFill::NoFill;
  AdRig rig(options);
  rig.Run(1);
  Return(rig);
  EXPECT_TRUE(rig.logs->Contains("App open ad failed to load with error: "));
  Return(rig);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "load-app-open")), 2);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("primary", "show-app-open")), 0);
}

}  // namespace
