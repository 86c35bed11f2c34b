// The ad networks in the simulator: the app's requests and the networks' answers as "ad"
// records, the test ads as "active" records, driven by the ads, ad and consent commands.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "SimHarness.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

// Returning players see the drawing at once (a first launch opens the tutorial over it).
const std::string LaterLaunch = "set-pref IsAlreadyLaunched 1\nlaunch\nwait 3\n";
// Past the installation's first ad countdown (a minute); half a minute without a touch brings
// up the idle pop-up on the way, which the player closes.
const std::string PastFirstCountdown = "wait 40\nclick idleCloseBtn\nwait 20\n";

int Count(const SimRun& run, const std::string& sdk, const std::string& op) {
  int n = 0;
  for (const auto& r : run.Of("ad"))
    if (r["sdk"] == sdk && r["op"] == op) ++n;
  return n;
}

bool Shown(const SimRun& run, const std::string& object) {
  for (const auto& r : run.Of("active"))
    if (r["object"] == object && r["active"] == true) return true;
  return false;
}

struct InterstitialCase {
  const char* name;
  const char* settings;    // an ads line, or none
  int mediation, primary;  // interstitials each network shows
};
using test_support::PrintTo;  // the cases print by name

class SimInterstitial : public testing::TestWithParam<InterstitialCase> {};

// The installation's first countdown is a minute; a completion after it shows one interstitial,
// from the mediation network unless it has none.
TEST_P(SimInterstitial, ACompletionAfterTheCountdownShowsOne) {
  const InterstitialCase& c = GetParam();
  const std::string ads = c.settings ? std::string("ads ") + c.settings + "\n" : "";
  const SimRun run = RunSim(ads + LaterLaunch + PastFirstCountdown +
                            "trace-solution\nwait 1\nad close\n" + "wait 1\n");
  const bool anyShown = c.mediation + c.primary > 0;
  // With nothing to close the script stops there, with an error record.
  ASSERT_EQ(run.status, anyShown ? 0 : 1) << run.errors;
  EXPECT_EQ(Count(run, "mediation", "show-interstitial"), c.mediation);
  EXPECT_EQ(Count(run, "primary", "show-interstitial"), c.primary);
  EXPECT_EQ(Shown(run, "interstitial"), anyShown);
  EXPECT_TRUE(Shown(run, "banner"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimInterstitial,
    testing::Values(
        InterstitialCase{"Mediation", nullptr, 1, 0},
        InterstitialCase{"DirectWhenMediationHasNone", "mediation.interstitial=nofill", 0, 1},
        InterstitialCase{"NoneWhenBothHaveNone",
                         "mediation.interstitial=nofill primary.interstitial=nofill", 0, 0}),
    test_support::ByName());

TEST(SimAds, ACompletionWithinTheCountdownShowsNothing) {
  const SimRun run = RunSim(LaterLaunch + "wait 10\ntrace-solution\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Count(run, "mediation", "show-interstitial"), 0);
}

// Back from the background: the first launch loads an app-open ad at the first return and
// shows it at the second.
TEST(SimAds, BackgroundAndForegroundDriveAppOpenAttempts) {
  const SimRun run = RunSim(LaterLaunch + "background\nwait 1\nforeground\nwait 1\nbackground\n" +
                            "wait 1\nforeground\nwait 1\nad close\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Count(run, "primary", "show-app-open"), 1);
  EXPECT_TRUE(Shown(run, "appOpen"));
}

TEST(SimAds, ConsentFormWhenRequiredAndAdCloseDismissesIt) {
  const SimRun run = RunSim("consent required\n" + LaterLaunch + "ad close\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Count(run, "consent", "show-form"), 1);
  EXPECT_EQ(Count(run, "consent", "dismissed"), 1);
  EXPECT_TRUE(Shown(run, "consentForm"));
}

TEST(SimAds, TheSameScriptGivesTheSameTrace) {
  const std::string script = "ads load-latency=0.25 revenue=0.002\n" + LaterLaunch +
                             PastFirstCountdown +
                             "trace-solution\nwait 1\nad watch\nbackground\nforeground\nwait 2\n";
  const SimRun first = RunSim(script);
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(RunSim(script).trace, first.trace);
}

struct RefusedCase {
  const char* name;
  const char* line;
  const char* message;
};
class SimAdsRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(SimAdsRefused, BadLinesAreMalformed) {
  const SimRun run = RunSim(std::string(GetParam().line) + "\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimAdsRefused,
    testing::Values(RefusedCase{"NoSetting", "ads", "takes one or more settings"},
                    RefusedCase{"UnknownFormat", "ads mediation.video=fill", "mediation.video"},
                    RefusedCase{"BadFill", "ads primary.banner=sometimes", "sometimes"},
                    RefusedCase{"BadLatency", "ads load-latency=-1", "load-latency"},
                    RefusedCase{"AdWhat", "ad skip", "watch or close"},
                    RefusedCase{"ConsentWord", "consent maybe", "not-required"}),
    test_support::ByName());

TEST(SimAds, AdCloseWithNothingOnScreenIsARunTimeError) {
  const SimRun run = RunSim(LaterLaunch + "ad close\n");
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.Of("error").empty());
}

}  // namespace
}  // namespace sim_test

namespace sim_test {
namespace {

// Both networks without an interstitial: nothing at the first completion, and the next one
// asks again (the direct network is asked for a fresh interstitial each time).
TEST(SimAds, DueWithNoneAnywhereTheNextCompletionAsksAgain) {
  const SimRun run =
      RunSim("ads mediation.interstitial=nofill primary.interstitial=nofill\n" + LaterLaunch +
             PastFirstCountdown + "trace-solution\nwait 2\nclick nextBtn\nwait 3\n" +
             "trace-solution\nwait 1\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Count(run, "mediation", "show-interstitial"), 0);
  EXPECT_EQ(Count(run, "primary", "show-interstitial"), 0);
  std::vector<double> completions, asks;
  for (const auto& r : run.Of("signal:onPathCompleted"))
    if (r["payload"] == true) completions.push_back(r["t"].get<double>());
  for (const auto& r : run.Of("ad"))
    if (r["sdk"] == "primary" && r["op"] == "load-interstitial") asks.push_back(r["t"]);
  ASSERT_EQ(completions.size(), 2u);
  for (double completion : completions)
    EXPECT_NE(std::find(asks.begin(), asks.end(), completion), asks.end()) << completion;
  EXPECT_EQ(run.States().back()["prefs"]["CurrentLevelNumber"], 3);
}

TEST(SimAds, ARewardedHintWithNoneAnywhereOpensNoAd) {
  const SimRun run =
      RunSim("ads mediation.rewarded=nofill primary.rewarded=nofill\n" + LaterLaunch +
             "click hintBtn\nframes 2\nclick noAdCloseBtn\nframes 2\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(Shown(run, "NoAd"));
  bool failed = false, buzzed = false;
  for (const auto& r : run.Of("analytics"))
    failed |= r["event"] == "ad" && r["action"] == "FailedShow";
  for (const auto& r : run.Of("haptic")) buzzed |= r["kind"] == "pop";
  EXPECT_TRUE(failed);
  EXPECT_TRUE(buzzed);
  const auto closes = run.Of("active");
  ASSERT_FALSE(closes.empty());
  EXPECT_EQ(closes.back()["object"], "NoAd");
  EXPECT_EQ(closes.back()["active"], false);
}

TEST(SimAds, AWatchedRewardedHintShowsTheHint) {
  const SimRun run =
      RunSim(LaterLaunch + "click hintBtn\nwait 0.5\nclick hintBtn\nad watch\n" + "wait 1\n");
  ASSERT_EQ(run.status, 1) << "the hint button is covered by the ad";
  const SimRun watched = RunSim(LaterLaunch + "click hintBtn\nwait 0.5\nad watch\nwait 1\n");
  ASSERT_EQ(watched.status, 0) << watched.errors;
  EXPECT_EQ(Count(watched, "mediation", "show-rewarded"), 1);
  EXPECT_EQ(Count(watched, "mediation", "reward"), 1);
  EXPECT_EQ(watched.Of("signal:onDisplayHint").size(), 1u);
}

}  // namespace
}  // namespace sim_test
