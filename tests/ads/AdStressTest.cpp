#include <gtest/gtest.h>

#include <random>

#include "ads/AdRig.h"

namespace {

using ads_test::AdOp;
using ads_test::AdRig;

// A thousand loads and shows on both networks with the answers arriving from the networks'
// threads in whatever order they come (free delivery, as on a device), and the fill changing
// under them. Every answer reaches the game through the main loop (the relay checks the thread
// it runs on); under ThreadSanitizer the run must leave no report.
TEST(AdStressTest, ThousandShowsWithAnswersFromWorkerThreadsInAnyOrder) {
  AdRig::Options options;
  options.awaitAnswers = false;
  options.ads.loadLatency = 0;
  AdRig rig(options);
  std::mt19937 random(7);
  const engine::AdFill fills[] = {engine::AdFill::Fill, engine::AdFill::Fill,
                                  engine::AdFill::NoFill, engine::AdFill::ShowFail};
  auto pick = [&] { return fills[random() % 4]; };

  int shows = 0;
  for (int round = 0; round < 1000; ++round) {
    engine::SimulatedAdSettings settings = rig.sdks().settings();
    settings.mediationInterstitial = pick();
    settings.mediationRewarded = pick();
    settings.primaryInterstitial = pick();
    settings.primaryRewarded = pick();
    rig.sdks().SetSettings(settings);
    Variables::rewardType =
        random() % 2 ? Variables::ObjectType::Hint : Variables::ObjectType::SkipLevel;
    if (round % 2 == 0) {
      if (rig.caller->IsInterstitialAdAvailable()) {
        rig.caller->ShowInterstitialAd();
        ++shows;
      }
    } else {
      rig.caller->SetRewardedBool();
      rig.caller->ShowRewardedAd();
      ++shows;
    }
    // Let the answers in; close whatever went up, watched or not.
    for (int frame = 0; frame < 200; ++frame) {
      rig.Frames(1);
      if (rig.sdks().fullScreenAdShown()) {
        (random() % 2 ? rig.sdks().WatchShownAd() : rig.sdks().CloseShownAd());
      }
      if (frame >= 3 && !rig.sdks().fullScreenAdShown() &&
          rig.t.rt.Extension<engine::AdAnswers>().Pending() == 0 &&
          rig.t.rt.mainQueue().Pending() == 0)
        break;
    }
    if (rig.noAd->activeSelf()) rig.noAd->SetActive(false);
  }
  EXPECT_GT(shows, 500);
  EXPECT_GT(rig.trace.Count("ad", AdOp("mediation", "hidden")) +
                rig.trace.Count("ad", AdOp("primary", "hidden")),
            100);
  EXPECT_FALSE(rig.sdks().fullScreenAdShown());
}

}  // namespace
