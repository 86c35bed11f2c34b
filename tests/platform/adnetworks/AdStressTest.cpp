#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/AdRig.h"
#include "platform/adnetworks/MediationAdSdk.h"
#include "platform/adnetworks/PrimaryAdSdk.h"

namespace platform_test {
namespace {

constexpr int Total = 1000;

// Four lanes (each network's interstitial and rewarded) load and show, one ad on the screen at a
// time, until Total ads have been loaded, shown and closed. Handlers do what game code does:
// note the thread, post to the main queue, and act there.
struct Stress {
  // Main thread only: every change comes through the main queue.
  std::deque<int> ready;
  bool showing = false;
  int loads = 0, shows = 0, displayed = 0, hidden = 0, paid = 0, rewards = 0, rewardedShows = 0;
  int refused = 0;  // a close or watch that found no ad, or a show of an ad not ready
  int steps = 0;    // posted work run: what the driver waits on when it has nothing to do
  std::array<std::shared_ptr<engine::FullScreenAd>, 4> primaryAds;
  // Any thread.
  std::atomic<bool> handlerOnMain = false;
  std::atomic<bool> postedOffMain = false;
};

TEST(AdStress, ThousandsOfAnswersInFreeDeliveryReachTheMainThreadThroughItsQueue) {
  Stress s;  // before the rig: the rig joins the network threads before this goes
  AdRig rig;
  rig.t.rt.Extension<engine::AdAnswers>().SetDelivery(engine::AdAnswers::Delivery::Free);
  rig.Apply("load-latency=0");
  engine::MediationAdSdk& mediation = rig.ads.mediation();
  engine::PrimaryAdSdk& primary = rig.ads.primary();
  engine::WorkQueue& queue = rig.t.rt.mainQueue();

  auto onMain = [&s, &queue](std::function<void()> then) {
    if (engine::MainThread::IsCurrent()) s.handlerOnMain = true;
    queue.Post([&s, then = std::move(then)] {
      if (!engine::MainThread::IsCurrent()) s.postedOffMain = true;
      ++s.steps;
      then();
    });
  };
  const std::array<std::string, 4> units{"m-inter", "m-rewarded", "p-inter", "p-rewarded"};
  auto laneOf = [&units](const std::string& unit) {
    return static_cast<int>(std::find(units.begin(), units.end(), unit) - units.begin());
  };
  std::function<void(int)> load;
  auto displayedThen = [&](int lane) {
    ++s.displayed;
    const bool rewarded = lane % 2 == 1;
    s.rewardedShows += rewarded;
    if ((rewarded ? rig.ads.WatchShownAd() : rig.ads.CloseShownAd()).has_value()) ++s.refused;
  };
  auto hiddenThen = [&](int lane) {
    ++s.hidden;
    s.showing = false;
    if (s.loads < Total) load(lane);
  };
  for (auto* events :
       {static_cast<engine::MediationAdSdk::FullScreenEvents*>(&mediation.Interstitial),
        static_cast<engine::MediationAdSdk::FullScreenEvents*>(&mediation.Rewarded)}) {
    events->OnAdLoadedEvent.Add([&](std::string unit, engine::MaxAdInfo) {
      onMain([&s, lane = laneOf(unit)] { s.ready.push_back(lane); });
    });
    events->OnAdDisplayedEvent.Add([&](std::string unit, engine::MaxAdInfo) {
      onMain([&, lane = laneOf(unit)] { displayedThen(lane); });
    });
    events->OnAdHiddenEvent.Add([&](std::string unit, engine::MaxAdInfo) {
      onMain([&, lane = laneOf(unit)] { hiddenThen(lane); });
    });
    events->OnAdRevenuePaidEvent.Add(
        [&](std::string, engine::MaxAdInfo) { onMain([&s] { ++s.paid; }); });
  }
  mediation.Rewarded.OnAdReceivedRewardEvent.Add(
      [&](std::string, engine::MaxReward, engine::MaxAdInfo) { onMain([&s] { ++s.rewards; }); });

  auto keep = [&](int lane) {
    return [&, lane](std::shared_ptr<engine::FullScreenAd> ad) {
      onMain([&, lane, ad] {
        s.primaryAds[lane] = ad;
        ad->OnAdFullScreenContentOpened.Add(
            [&, lane] { onMain([&, lane] { displayedThen(lane); }); });
        ad->OnAdFullScreenContentClosed.Add([&, lane] { onMain([&, lane] { hiddenThen(lane); }); });
        ad->OnAdPaid.Add([&](engine::AdValue) { onMain([&s] { ++s.paid; }); });
        s.ready.push_back(lane);
      });
    };
  };
  load = [&](int lane) {
    ++s.loads;
    switch (lane) {
      case 0:
        return mediation.LoadInterstitial(units[0]);
      case 1:
        return mediation.LoadRewardedAd(units[1]);
      case 2:
        return primary.LoadInterstitial(units[2], {}, [keep](auto ad, auto) { keep(2)(ad); });
      default:
        return primary.LoadRewarded(units[3], {}, [keep](auto ad, auto) { keep(3)(ad); });
    }
  };
  auto show = [&](int lane) {
    ++s.shows;
    s.showing = true;
    switch (lane) {
      case 0:
        if (!mediation.IsInterstitialReady(units[0])) ++s.refused;
        return mediation.ShowInterstitial(units[0]);
      case 1:
        if (!mediation.IsRewardedAdReady(units[1])) ++s.refused;
        return mediation.ShowRewardedAd(units[1]);
      case 2:
        return std::static_pointer_cast<engine::InterstitialAd>(s.primaryAds[2])->Show();
      default:
        return std::static_pointer_cast<engine::RewardedAd>(s.primaryAds[3])
            ->Show([&](engine::Reward) { onMain([&s] { ++s.rewards; }); });
    }
  };

  mediation.SetSdkKey(GoodSdkKey());
  mediation.InitializeSdk();
  primary.Initialize(nullptr);
  rig.Frames(2);
  for (int lane = 0; lane < 4; ++lane) load(lane);
  const auto done = [&s] {
    return s.hidden == Total && s.paid == Total && s.rewards == s.rewardedShows;
  };
  for (int frame = 0; frame < 200000 && !done(); ++frame) {
    const int before = s.steps;
    rig.Frames(1);
    // Free delivery does not wait for the threads: on a busy machine they may lag many frames.
    if (s.steps == before) std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (!s.showing && !s.ready.empty()) {
      const int lane = s.ready.front();
      s.ready.pop_front();
      show(lane);
    }
  }

  EXPECT_EQ(s.loads, Total);
  EXPECT_EQ(s.shows, Total);
  EXPECT_EQ(s.displayed, Total);
  EXPECT_EQ(s.hidden, Total);
  EXPECT_EQ(s.paid, Total);
  EXPECT_EQ(s.rewards, s.rewardedShows);
  EXPECT_GT(s.rewardedShows, 0);
  EXPECT_EQ(s.refused, 0);
  EXPECT_FALSE(s.handlerOnMain);
  EXPECT_FALSE(s.postedOffMain);
}

}  // namespace
}  // namespace platform_test
