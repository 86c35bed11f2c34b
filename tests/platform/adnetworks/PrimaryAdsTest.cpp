#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/adnetworks/AdRig.h"
#include "platform/adnetworks/PrimaryAdSdk.h"
#include "platform/core/GameObject.h"
#include "support/CaseName.h"

namespace platform_test {
namespace {

using engine::AdFill;
using engine::AdSize;
using engine::FullScreenAd;

std::string ErrorText(const engine::AdError& error) {
  return std::to_string(error.code) + " " + error.GetMessage();
}

class Primary : public ::testing::Test {
 protected:
  engine::PrimaryAdSdk& network() { return rig.ads.primary(); }
  // Started at 0.5 s, after 30 frames.
  void Start() {
    network().Initialize([this] { rig.log.Add("initialized"); });
    rig.Frames(30);
    ASSERT_EQ(rig.log.Take(), (Lines{"initialized @net"}));
  }
  // Every event of the ad into the log.
  void Listen(FullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened.Add([this] { rig.log.Add("opened"); });
    ad.OnAdFullScreenContentClosed.Add([this] { rig.log.Add("closed"); });
    ad.OnAdFullScreenContentFailed.Add(
        [this](const engine::AdError& e) { rig.log.Add("failed " + ErrorText(e)); });
    ad.OnAdPaid.Add([this](const engine::AdValue& value) {
      rig.log.Add("paid " + std::to_string(value.valueMicros) + " " + value.currencyCode);
    });
  }
  // A handler as the game writes one: it brings the answer to the main thread itself.
  template <class Ad>
  engine::PrimaryAdSdk::LoadHandler<Ad> Keep(std::shared_ptr<Ad>& into) {
    return [this, &into](std::shared_ptr<Ad> ad, std::optional<engine::LoadAdError> error) {
      rig.log.Add(ad ? "loaded" : "load-failed " + ErrorText(*error));
      rig.t.rt.mainQueue().Post([this, &into, ad] {
        into = ad;
        if (ad) Listen(*ad);
      });
    };
  }
  bool Shown(const char* view) {
    const engine::GameObject* object = rig.t.rt.FindObject(view);
    return object && object->activeSelf();
  }

  AdRig rig;
};

TEST_F(Primary, ALoadBeforeTheNetworkHasStartedFailsAtOnce) {
  std::shared_ptr<engine::InterstitialAd> ad;
  network().LoadInterstitial("i", {}, Keep(ad));
  rig.Frames(1);

  EXPECT_EQ(rig.log.Take(), (Lines{"load-failed 0 SDK not initialized @net"}));
  EXPECT_EQ(ad, nullptr);
}

enum class Kind { Interstitial, Rewarded, AppOpen };

using test_support::PrintTo;  // the cases print by name

// A full-screen format with a fill, named "AppOpenNoFill".
struct PrimaryScreenCase {
  std::string name;
  Kind kind;
  AdFill fill;
};

// Every format with every fill.
std::vector<PrimaryScreenCase> PrimaryScreenCases() {
  const char* kinds[] = {"Interstitial", "Rewarded", "AppOpen"};
  const char* fills[] = {"Fill", "NoFill", "ShowFail"};
  std::vector<PrimaryScreenCase> cases;
  for (const Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::AppOpen})
    for (const AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::ShowFail})
      cases.push_back(
          {std::string(kinds[static_cast<int>(kind)]) + fills[static_cast<int>(fill)], kind, fill});
  return cases;
}

// Every full-screen format with every fill: the load's answer, CanShowAd, the show's answers and
// the covered game.
class PrimaryFullScreen : public Primary, public ::testing::WithParamInterface<PrimaryScreenCase> {
 protected:
  // Loads one ad of the kind; shows it through `show`.
  std::shared_ptr<FullScreenAd> LoadAd(Kind kind, std::function<void()>& show) {
    switch (kind) {
      case Kind::Interstitial:
        network().LoadInterstitial("u", engine::AdRequest::Builder().AddKeyword("k").Build(),
                                   Keep(interstitial));
        rig.Frames(30);
        show = [this] { interstitial->Show(); };
        return interstitial;
      case Kind::Rewarded:
        network().LoadRewarded("u", {}, Keep(rewarded));
        rig.Frames(30);
        show = [this] {
          rewarded->Show([this](const engine::Reward& r) { rig.log.Add("reward " + r.type); });
        };
        return rewarded;
      case Kind::AppOpen:
        network().LoadAppOpen("u", engine::ScreenOrientation::Portrait, {}, Keep(appOpen));
        rig.Frames(30);
        show = [this] { appOpen->Show(); };
        return appOpen;
    }
    return nullptr;
  }

  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::shared_ptr<engine::RewardedAd> rewarded;
  std::shared_ptr<engine::AppOpenAd> appOpen;
};

TEST_P(PrimaryFullScreen, LoadsAndShowsAsTheSettingSays) {
  const Kind kind = GetParam().kind;
  const AdFill fill = GetParam().fill;
  Start();
  const char* names[] = {"interstitial", "rewarded", "app-open"};
  const char* fills[] = {"fill", "nofill", "show-fail"};
  rig.Apply(std::string("primary.") + names[static_cast<int>(kind)] + "=" +
            fills[static_cast<int>(fill)]);
  std::function<void()> show;
  std::shared_ptr<FullScreenAd> ad = LoadAd(kind, show);
  if (fill == AdFill::NoFill) {
    EXPECT_EQ(rig.log.Take(), (Lines{"load-failed 3 No fill. @net"}));
    EXPECT_EQ(ad, nullptr);
    return;
  }
  EXPECT_EQ(rig.log.Take(), (Lines{"loaded @net"}));
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->CanShowAd());

  show();
  EXPECT_FALSE(ad->CanShowAd());
  rig.Frames(1);
  const char* views[] = {"interstitial", "rewarded", "appOpen"};
  const char* view = views[static_cast<int>(kind)];
  if (fill == AdFill::ShowFail) {
    EXPECT_EQ(rig.log.Take(), (Lines{"failed 0 The ad failed to show. @net"}));
    EXPECT_FALSE(Shown(view));
    EXPECT_FALSE(rig.t.rt.covered());
    return;
  }
  EXPECT_EQ(rig.log.Take(), (Lines{"opened @net", "paid 1000 USD @net"}));
  EXPECT_TRUE(Shown(view));
  EXPECT_TRUE(rig.t.rt.covered());
  EXPECT_EQ(rig.ads.WatchShownAd(), std::nullopt);
  rig.Frames(1);
  if (kind == Kind::Rewarded)
    EXPECT_EQ(rig.log.Take(), (Lines{"reward coins @net", "closed @net"}));
  else
    EXPECT_EQ(rig.log.Take(), (Lines{"closed @net"}));
  EXPECT_FALSE(Shown(view));
  EXPECT_FALSE(rig.t.rt.covered());
}

INSTANTIATE_TEST_SUITE_P(Formats, PrimaryFullScreen, ::testing::ValuesIn(PrimaryScreenCases()),
                         test_support::ByName());

TEST_F(Primary, AnAdShowsOnceAndADestroyedOneNotAtAll) {
  Start();
  std::shared_ptr<engine::InterstitialAd> first, second;
  network().LoadInterstitial("a", {}, Keep(first));
  network().LoadInterstitial("b", {}, Keep(second));
  rig.Frames(30);
  rig.log.Take();
  first->Show();
  rig.Frames(1);
  rig.ads.CloseShownAd();
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"opened @net", "paid 1000 USD @net", "closed @net"}));
  first->Show();
  second->Destroy();
  EXPECT_FALSE(second->CanShowAd());
  second->Show();
  rig.Frames(1);

  EXPECT_EQ(rig.log.Take(), (Lines{"failed 1 The ad has already been shown. @net",
                                   "failed 2 The ad is not ready. @net"}));
  EXPECT_FALSE(rig.t.rt.covered());
}

TEST_F(Primary, ARewardedAdPaysOnceWhenItsCountdownRunsOutAndNothingWhenClosedBefore) {
  Start();
  std::shared_ptr<engine::RewardedAd> watched, skipped;
  network().LoadRewarded("r", {}, Keep(watched));
  network().LoadRewarded("r", {}, Keep(skipped));
  rig.Frames(30);
  rig.log.Take();
  auto onReward = [this](const engine::Reward& r) {
    rig.log.Add("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
  };
  watched->Show(onReward);
  rig.Frames(1 + 300 + 1);
  EXPECT_EQ(rig.log.Take(), (Lines{"opened @net", "paid 1000 USD @net", "reward coins 1 @net"}));
  rig.ads.WatchShownAd();
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"closed @net"}));

  skipped->Show(onReward);
  rig.Frames(120);
  rig.ads.CloseShownAd();
  rig.Seconds(6);
  EXPECT_EQ(rig.log.Take(), (Lines{"opened @net", "paid 1000 USD @net", "closed @net"}));
}

TEST_F(Primary, ABannerViewIsDrawnWhileLoadedAndNotHiddenAndPaysOncePerLoad) {
  Start();
  auto view = network().CreateBannerView("b", {320, 50}, engine::AdPosition::Bottom);
  view->OnBannerAdLoaded.Add([this] { rig.log.Add("loaded"); });
  view->OnBannerAdLoadFailed.Add(
      [this](const engine::LoadAdError& e) { rig.log.Add("load-failed " + ErrorText(e)); });
  view->OnAdPaid.Add(
      [this](const engine::AdValue& v) { rig.log.Add("paid " + std::to_string(v.valueMicros)); });
  view->LoadAd({});
  rig.Frames(30);
  EXPECT_EQ(rig.log.Take(), (Lines{"loaded @net"}));
  EXPECT_TRUE(Shown("primaryBanner"));
  EXPECT_FALSE(Shown("primaryMrec"));
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"paid 1000 @net"}));

  view->Hide();
  EXPECT_FALSE(Shown("primaryBanner"));
  view->Show();
  EXPECT_TRUE(Shown("primaryBanner"));
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), Lines{});

  view->LoadAd({});
  rig.Frames(31);
  EXPECT_EQ(rig.log.Take(), (Lines{"loaded @net", "paid 1000 @net"}));

  rig.Apply("primary.banner=nofill");
  view->LoadAd({});
  rig.Frames(30);
  EXPECT_EQ(rig.log.Take(), (Lines{"load-failed 3 No fill. @net"}));
  EXPECT_FALSE(Shown("primaryBanner"));
  rig.Apply("primary.banner=fill");
  rig.Seconds(40);  // no retry of its own
  EXPECT_EQ(rig.log.Take(), Lines{});
  view->Destroy();
  view->LoadAd({});
  rig.Seconds(1);
  EXPECT_EQ(rig.log.Take(), Lines{});
}

TEST_F(Primary, AMediumRectangleViewIsDrawnAsTheMrec) {
  Start();
  auto view =
      network().CreateBannerView("m", AdSize::MediumRectangle(), engine::AdPosition::Center);
  view->LoadAd({});
  rig.Frames(30);

  EXPECT_TRUE(Shown("primaryMrec"));
  EXPECT_FALSE(Shown("primaryBanner"));
}

TEST(PrimarySizes, TheAdaptiveBannerIsAboutASixthOfItsWidthBetween50And90) {
  AdRig rig;
  engine::PrimaryAdSdk& network = rig.ads.primary();
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{320, 50}, {200, 50}, {400, 63}, {468, 73}, {728, 90}})
    EXPECT_EQ(network.CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(width),
              (AdSize{width, height}))
        << width;
}

TEST(PrimarySizes, TheDeviceScaleIsTheScreensDpiOver160AndNeverBelowOne) {
  AdRig rig;
  EXPECT_FLOAT_EQ(rig.ads.primary().DeviceScale(), 420.f / 160);
  rig.t.rt.SetScreen(1080, 1920, 100);
  EXPECT_FLOAT_EQ(rig.ads.primary().DeviceScale(), 1);
}

// The game hears the app leave and come back whether the background or a full-screen ad took
// it, and a return from the background to a covered game is no return.
TEST_F(Primary, TheAppStateNotifierFollowsTheRuntimesPause) {
  network().AppStateChanged.Add(
      [this](engine::AppState state) { rig.log.Add(std::string(engine::AppStateName(state))); });
  rig.t.rt.SetPaused(true);
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"Background @net"}));
  rig.t.rt.SetPaused(false);
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"Foreground @net"}));

  Start();
  std::shared_ptr<engine::InterstitialAd> ad;
  network().LoadInterstitial("i", {}, Keep(ad));
  rig.Frames(30);
  rig.log.Take();
  ad->Show();
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"opened @net", "paid 1000 USD @net"}));
  rig.t.rt.SetPaused(true);
  rig.t.rt.SetPaused(false);
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"Background @net"}));  // the ad's, and only once
  rig.ads.CloseShownAd();
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"closed @net"}));
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"Foreground @net"}));
}

TEST_F(Primary, TheMainLoopExecutorRunsWhatANetworkThreadHandsItInTheNextFrame) {
  network().Initialize([this] {
    rig.log.Add("initialized");
    network().ExecuteInUpdate([this] { rig.log.Add("executed"); });
  });
  rig.Frames(30);
  EXPECT_EQ(rig.log.Take(), (Lines{"initialized @net"}));
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"executed @main"}));
}

}  // namespace
}  // namespace platform_test
