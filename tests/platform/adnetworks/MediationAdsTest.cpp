#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/adnetworks/AdRig.h"
#include "platform/adnetworks/MediationAdSdk.h"
#include "platform/adnetworks/MediationListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "support/CaseName.h"

namespace platform_test {
namespace {

using engine::AdFill;
using engine::MaxBannerPosition;

class Mediation : public ::testing::Test {
 protected:
  void SetUp() override { ListenToMediation(network(), rig.log); }
  engine::MediationAdSdk& network() { return rig.ads.mediation(); }
  // Started at 0.5 s, after 30 frames.
  void Start() {
    network().SetSdkKey(GoodSdkKey());
    network().InitializeSdk();
    rig.Frames(30);
    ASSERT_EQ(rig.log.Take(), (Lines{"initialized @net"}));
  }
  bool Shown(const char* view) {
    const engine::GameObject* object = rig.t.rt.FindObject(view);
    return object && object->activeSelf();
  }

  AdRig rig;
};

TEST_F(Mediation, AGoodKeyStartsTheNetworkOnceAfterTheLatency) {
  network().SetSdkKey(GoodSdkKey());
  network().InitializeSdk();
  network().InitializeSdk();
  rig.Frames(29);
  EXPECT_EQ(rig.log.Take(), Lines{});
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"initialized @net"}));
  rig.Seconds(2);
  EXPECT_EQ(rig.log.Take(), Lines{});
}

using test_support::PrintTo;  // the cases print by name

struct KeyCase {
  const char* name;
  std::string key;
  const char* error;
};

class MediationKey : public Mediation, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MediationKey, IsRefusedWithOneErrorLineAndTheNetworkNeverStarts) {
  engine::LogCapture capture;
  if (!GetParam().key.empty()) network().SetSdkKey(GetParam().key);
  network().InitializeSdk();
  rig.Seconds(2);
  network().LoadInterstitial("a");
  rig.Frames(1);

  EXPECT_EQ(capture.CountErrors(), 1);
  EXPECT_TRUE(capture.Contains(GetParam().error)) << capture.lines().front().text;
  EXPECT_EQ(rig.log.Take(),
            (Lines{"inter load-failed a MaxError(code=-1, message=SDK not initialized) @net"}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MediationKey,
    ::testing::Values(
        KeyCase{"None", "",
                "Mediation SDK not initialized: no SDK key was set (SetSdkKey comes before "
                "InitializeSdk)"},
        KeyCase{"Short", GoodSdkKey().substr(1),
                "Mediation SDK not initialized: the SDK key must be 86 letters, digits, '-' or "
                "'_' (the one set has 85 characters)"},
        KeyCase{"Long", GoodSdkKey() + "a", "(the one set has 87 characters)"},
        KeyCase{"BadCharacter", GoodSdkKey().substr(1) + "+",
                "(the one set has 86 characters, some of them not allowed)"}),
    test_support::ByName());

// Every full-screen format with every fill: the load's answer, readiness, the show's answers,
// the view and the covered game.
// A full-screen format with a fill, named "RewardedNoFill".
struct MediationScreenCase {
  std::string name;
  bool rewarded;
  AdFill fill;
};

// Both formats with every fill.
std::vector<MediationScreenCase> MediationScreenCases() {
  std::vector<MediationScreenCase> cases;
  for (const bool rewarded : {false, true})
    for (const AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::ShowFail}) {
      const char* fillName = fill == AdFill::Fill     ? "Fill"
                             : fill == AdFill::NoFill ? "NoFill"
                                                      : "ShowFail";
      cases.push_back(
          {std::string(rewarded ? "Rewarded" : "Interstitial") + fillName, rewarded, fill});
    }
  return cases;
}

class MediationFullScreen : public Mediation,
                            public ::testing::WithParamInterface<MediationScreenCase> {};

TEST_P(MediationFullScreen, LoadsAndShowsAsTheSettingSays) {
  const bool rewarded = GetParam().rewarded;
  const AdFill fill = GetParam().fill;
  Start();
  const std::string fillWord = fill == AdFill::Fill     ? "fill"
                               : fill == AdFill::NoFill ? "nofill"
                                                        : "show-fail";
  rig.Apply(std::string(rewarded ? "mediation.rewarded=" : "mediation.interstitial=") + fillWord);
  const std::string group = rewarded ? "rewarded" : "inter";
  auto ready = [&] {
    return rewarded ? network().IsRewardedAdReady("u") : network().IsInterstitialReady("u");
  };
  rewarded ? network().LoadRewardedAd("u") : network().LoadInterstitial("u");
  rig.Frames(29);
  EXPECT_FALSE(ready());
  EXPECT_EQ(rig.log.Take(), Lines{});
  rig.Frames(1);
  if (fill == AdFill::NoFill) {
    EXPECT_EQ(rig.log.Take(),
              (Lines{group + " load-failed u MaxError(code=204, message=No Fill) @net"}));
  } else {
    EXPECT_EQ(rig.log.Take(), (Lines{group + " loaded u " + (rewarded ? "REWARDED" : "INTER") +
                                     " Simulated @net"}));
  }
  EXPECT_EQ(ready(), fill != AdFill::NoFill);

  rewarded ? network().ShowRewardedAd("u") : network().ShowInterstitial("u");
  EXPECT_FALSE(ready());  // used up, whatever comes of the show
  rig.Frames(1);
  const char* view = rewarded ? "rewarded" : "interstitial";
  if (fill == AdFill::Fill) {
    EXPECT_EQ(rig.log.Take(), (Lines{group + " displayed u @net", group + " paid u 0.001 @net"}));
    EXPECT_TRUE(rig.ads.fullScreenAdShown());
    EXPECT_TRUE(rig.t.rt.covered());
    EXPECT_TRUE(Shown(view));
    EXPECT_EQ(rig.ads.CloseShownAd(), std::nullopt);
    rig.Frames(1);
    EXPECT_EQ(rig.log.Take(), (Lines{group + " hidden u @net"}));
    EXPECT_FALSE(Shown(view));
  } else {
    const std::string error = fill == AdFill::NoFill
                                  ? "MaxError(code=-24, message=Ad not ready)"
                                  : "MaxError(code=-4205, message=Failed to display ad)";
    EXPECT_EQ(rig.log.Take(), (Lines{group + " display-failed u " + error + " @net"}));
    EXPECT_FALSE(Shown(view));
  }
  EXPECT_FALSE(rig.ads.fullScreenAdShown());
  EXPECT_FALSE(rig.t.rt.covered());
  rig.Seconds(6);  // closed early: a rewarded ad pays nothing
  EXPECT_EQ(rig.log.Take(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Formats, MediationFullScreen, ::testing::ValuesIn(MediationScreenCases()),
                         test_support::ByName());

TEST_F(Mediation, ARewardedAdWatchedToTheEndOfItsCountdownPaysOnceAndStaysUntilClosed) {
  Start();
  network().LoadRewardedAd("r");
  rig.Frames(30);
  network().ShowRewardedAd("r");
  rig.Frames(1);
  rig.log.Take();
  const auto* line = rig.t.rt.FindObject("rewarded/Countdown")->GetComponent<engine::Text>();
  EXPECT_EQ(line->text, "Reward in 5 s");
  rig.Frames(299);
  EXPECT_EQ(line->text, "Reward in 1 s");
  EXPECT_EQ(rig.log.Take(), Lines{});
  rig.Frames(1);
  EXPECT_EQ(line->text, "Reward earned");
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"rewarded reward r coins 1 @net"}));
  rig.Seconds(10);
  EXPECT_TRUE(rig.ads.fullScreenAdShown());

  EXPECT_EQ(rig.ads.WatchShownAd(), std::nullopt);
  EXPECT_EQ(rig.ads.WatchShownAd(), "the test ad on the screen is already closing");
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"rewarded hidden r @net"}));
  EXPECT_EQ(rig.ads.CloseShownAd(), "no full-screen test ad and no consent form is on the screen");
}

TEST_F(Mediation, WatchingARewardedAdBeforeItsCountdownEndsPaysTheRewardThenHidesIt) {
  Start();
  network().LoadRewardedAd("r");
  rig.Frames(30);
  network().ShowRewardedAd("r");
  rig.Frames(1);
  rig.log.Take();
  EXPECT_EQ(rig.ads.WatchShownAd(), std::nullopt);
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"rewarded reward r coins 1 @net", "rewarded hidden r @net"}));
  rig.Seconds(6);
  EXPECT_EQ(rig.log.Take(), Lines{});
}

TEST_F(Mediation, AShowWhileAnotherAdIsUpFailsAndLeavesItsAdReady) {
  Start();
  network().LoadInterstitial("a");
  network().LoadRewardedAd("r");
  rig.Frames(30);
  rig.log.Take();
  network().ShowInterstitial("a");
  network().ShowRewardedAd("r");  // in the same frame: the first show has claimed the screen
  rig.Frames(1);

  EXPECT_EQ(rig.log.Take(),
            (Lines{"inter displayed a @net", "inter paid a 0.001 @net",
                   "rewarded display-failed r MaxError(code=-23, message=Another full-screen ad "
                   "is already showing) @net"}));
  EXPECT_TRUE(network().IsRewardedAdReady("r"));
}

TEST_F(Mediation, AFailedBannerLoadIsTriedAgainEveryThirtySecondsUntilItFills) {
  Start();
  rig.Apply("mediation.banner=nofill");
  network().CreateBanner("b", MaxBannerPosition::BottomCenter);
  network().ShowBanner("b");
  rig.Frames(30);
  const Lines failed{"banner load-failed b MaxError(code=204, message=No Fill) @net"};
  EXPECT_EQ(rig.log.Take(), failed);
  rig.Seconds(30.5);
  EXPECT_EQ(rig.log.Take(), failed);
  EXPECT_FALSE(Shown("banner"));

  rig.Apply("mediation.banner=fill");
  rig.Seconds(30.5);
  EXPECT_EQ(rig.log.Take(), (Lines{"banner loaded b BANNER @net"}));
  EXPECT_TRUE(Shown("banner"));
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"banner paid b 0.001 @net"}));
  rig.Seconds(90);  // a loaded banner is not loaded again
  EXPECT_EQ(rig.log.Take(), Lines{});
}

TEST_F(Mediation, ABannerIsOnTheScreenWhileShownAndLoadedAndEachLoadPaysOnce) {
  Start();
  network().CreateBanner("b", MaxBannerPosition::BottomCenter);
  rig.Frames(30);
  EXPECT_EQ(rig.log.Take(), (Lines{"banner loaded b BANNER @net"}));
  EXPECT_FALSE(Shown("banner"));
  rig.Frames(10);
  EXPECT_EQ(rig.log.Take(), Lines{});  // nothing is paid while hidden

  network().ShowBanner("b");
  EXPECT_TRUE(Shown("banner"));
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"banner paid b 0.001 @net"}));
  network().HideBanner("b");
  EXPECT_FALSE(Shown("banner"));
  network().ShowBanner("b");
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), Lines{});

  network().DestroyBanner("b");
  EXPECT_FALSE(Shown("banner"));
  network().ShowBanner("b");
  rig.Seconds(40);
  EXPECT_FALSE(Shown("banner"));
  EXPECT_EQ(rig.log.Take(), Lines{});
}

TEST_F(Mediation, AClickedMrecExpandsCollapsesASecondLaterAndLoadsAFreshAd) {
  Start();
  network().CreateMRec("m", MaxBannerPosition::Centered);
  network().ShowMRec("m");
  rig.Frames(31);
  EXPECT_EQ(rig.log.Take(), (Lines{"mrec loaded m MREC @net", "mrec paid m 0.001 @net"}));

  rig.t.input.Press({540, 960});  // a tap on the ad, in the middle of the screen
  rig.Frames(1);
  rig.t.input.Release();
  rig.Frames(1);
  EXPECT_EQ(rig.ads.ClickMrec(), "the medium rectangle is already expanded");
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"mrec expanded m @net"}));
  rig.Frames(58);
  EXPECT_EQ(rig.log.Take(), Lines{});
  rig.Frames(1);  // a second after the click
  EXPECT_EQ(rig.log.Take(), (Lines{"mrec collapsed m @net"}));
  EXPECT_TRUE(Shown("mrec"));  // the clicked ad stays until the fresh one lands
  rig.Frames(29);
  EXPECT_EQ(rig.log.Take(), Lines{});
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"mrec loaded m MREC @net"}));
  rig.Frames(1);
  EXPECT_EQ(rig.log.Take(), (Lines{"mrec paid m 0.001 @net"}));

  network().HideMRec("m");
  EXPECT_EQ(rig.ads.ClickMrec(), "no medium rectangle is on the screen");
}

}  // namespace
}  // namespace platform_test
