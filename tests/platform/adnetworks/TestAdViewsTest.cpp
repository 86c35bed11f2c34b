#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/adnetworks/AdRig.h"
#include "platform/adnetworks/MediationAdSdk.h"
#include "platform/adnetworks/PrimaryAdSdk.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/CaseName.h"

namespace platform_test {
namespace {

using engine::MaxBannerPosition;
using engine::Rect;

engine::RuntimeConfig Screen(int width, int height, float dpi) {
  engine::RuntimeConfig config;
  config.screenWidth = width;
  config.screenHeight = height;
  config.dpi = dpi;
  return config;
}

class Views : public ::testing::Test {
 protected:
  explicit Views(engine::RuntimeConfig config = {}) : rig(std::move(config)) {
    mediation().SetSdkKey(GoodSdkKey());
    mediation().InitializeSdk();
    rig.Frames(30);
  }
  engine::MediationAdSdk& mediation() { return rig.ads.mediation(); }
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* object = rig.t.rt.FindObject(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  Rect AdRect(const std::string& view) {
    return Object(view + "/Ad").GetComponent<engine::RectTransform>()->ScreenRect();
  }
  std::string TextOf(const std::string& path) {
    return Object(path).GetComponent<engine::Text>()->text;
  }
  // A banner and a medium rectangle on the screen, loaded.
  void ShowBanners() {
    mediation().CreateBanner("b", MaxBannerPosition::BottomCenter);
    mediation().ShowBanner("b");
    mediation().CreateMRec("m", MaxBannerPosition::Centered);
    mediation().ShowMRec("m");
    rig.Frames(31);
  }

  AdRig rig;
};

using test_support::PrintTo;  // the cases print by name

struct ScreenCase {
  const char* name;
  int width, height;
  float dpi;
  float dpPixels;  // pixels per density-independent unit
};

class BannerGeometry : public Views, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  BannerGeometry() : Views(Screen(GetParam().width, GetParam().height, GetParam().dpi)) {}
};

TEST_P(BannerGeometry, BannersAreSizedInDensityIndependentUnitsOnAnyScreen) {
  ShowBanners();
  const float dp = GetParam().dpPixels;
  const float width = static_cast<float>(GetParam().width);
  const float height = static_cast<float>(GetParam().height);
  const Rect banner = AdRect("banner");
  EXPECT_FLOAT_EQ(banner.x, 0);
  EXPECT_FLOAT_EQ(banner.y, 0);
  EXPECT_FLOAT_EQ(banner.width, width);
  EXPECT_NEAR(banner.height, 50 * dp, 1e-3);
  const Rect mrec = AdRect("mrec");
  EXPECT_NEAR(mrec.width, 300 * dp, 1e-3);
  EXPECT_NEAR(mrec.height, 250 * dp, 1e-3);
  EXPECT_NEAR(mrec.x + mrec.width / 2, width / 2, 1e-3);
  EXPECT_NEAR(mrec.y + mrec.height / 2, height / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerGeometry,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920, 420, 2.625f},
                                           ScreenCase{"SmallerCanvasScale", 720, 1280, 320, 2},
                                           ScreenCase{"Landscape", 1920, 1080, 160, 1},
                                           ScreenCase{"LowDensityCountsAsOne", 480, 800, 120, 1}),
                         test_support::ByName());

// 1080 x 1920 at 420 dpi: 2.625 pixels a dp. Placed 20 dp from the left and 100 from the top,
// 180 dp wide: 150 tall, and its label shrinks with it.
TEST_F(Views, AMediumRectangleGoesWhereTheGamePutsIt) {
  ShowBanners();
  const float labelBefore = Object("mrec/Ad/Label").GetComponent<engine::Text>()->fontSize;
  mediation().UpdateMRecLayout("m", {20, 100}, 180);
  const Rect mrec = AdRect("mrec");
  EXPECT_NEAR(mrec.x, 20 * 2.625f, 1e-3);
  EXPECT_NEAR(mrec.y + mrec.height, 1920 - 100 * 2.625f, 1e-3);
  EXPECT_NEAR(mrec.width, 180 * 2.625f, 1e-3);
  EXPECT_NEAR(mrec.height, 150 * 2.625f, 1e-3);
  EXPECT_NEAR(Object("mrec/Ad/Label").GetComponent<engine::Text>()->fontSize,
              labelBefore * 180 / 300, 1e-3);
  mediation().UpdateMRecLayout("unknown", {0, 0}, 300);  // ignored, as the SDK ignores it
  EXPECT_NEAR(AdRect("mrec").width, 180 * 2.625f, 1e-3);
}

TEST_F(Views, ABannerFollowsAScreenChangeWhileShown) {
  ShowBanners();
  rig.t.rt.SetScreen(720, 1280, 320);
  rig.Frames(1);

  EXPECT_NEAR(AdRect("banner").height, 100, 1e-3);
  EXPECT_FLOAT_EQ(AdRect("banner").width, 720);
}

TEST_F(Views, TheTestAdsSayWhatTheyAreAndSitOverTheGamesCanvases) {
  ShowBanners();
  mediation().LoadInterstitial("i");
  rig.Frames(30);
  mediation().ShowInterstitial("i");
  rig.Frames(1);

  EXPECT_EQ(TextOf("banner/Ad/Creative/Label"), "Test ad · banner");
  // The background colour is the strip's: the ad itself stays opaque over a clear strip.
  mediation().SetBannerBackgroundColor("b", engine::Color{0, 0, 0, 0});
  EXPECT_EQ(Object("banner/Ad").GetComponent<engine::Image>()->color.a, 0);
  EXPECT_EQ(Object("banner/Ad/Creative").GetComponent<engine::Image>()->color.a, 1);
  EXPECT_EQ(TextOf("mrec/Ad/Label"), "Test ad · 300×250");
  EXPECT_EQ(TextOf("interstitial/Title"), "Test ad");
  EXPECT_EQ(TextOf("interstitial/Format"), "Interstitial · mediation network");
  EXPECT_EQ(TextOf("interstitial/Countdown"), "Closes in 5 s");
  rig.Seconds(5);
  EXPECT_EQ(TextOf("interstitial/Countdown"), "You can close the ad now");
  EXPECT_TRUE(rig.ads.fullScreenAdShown());  // it stays until closed
  EXPECT_EQ(Object("banner").GetComponent<engine::Canvas>()->sortingOrder, 900);
  EXPECT_EQ(Object("mrec").GetComponent<engine::Canvas>()->sortingOrder, 910);
  EXPECT_EQ(Object("interstitial").GetComponent<engine::Canvas>()->sortingOrder, 1000);
  std::vector<engine::Canvas*> canvases = engine::Canvas::ActiveCanvases();
  EXPECT_EQ(canvases.back()->gameObject().name(), "interstitial");

  EXPECT_TRUE(Object("interstitial/adCloseBtn").GetComponent<engine::Button>()->Click());
  rig.Frames(1);
  EXPECT_FALSE(rig.ads.fullScreenAdShown());
  EXPECT_FALSE(Object("interstitial").activeSelf());
}

TEST_F(Views, TheObserverIsToldOfEachReportedViewOnceBeforeItIsFirstShown) {
  std::vector<std::string> told;
  rig.ads.SetViewObserver([&](engine::GameObject& view) {
    told.push_back(view.name() + (view.activeSelf() ? " active" : " inactive"));
  });
  ShowBanners();
  auto primaryView = rig.ads.primary().CreateBannerView("p", {320, 50}, engine::AdPosition::Top);
  rig.ads.primary().Initialize(nullptr);
  rig.Frames(30);
  primaryView->LoadAd({});
  rig.Frames(30);
  EXPECT_TRUE(Object("primaryBanner").activeSelf());
  for (int round = 0; round < 2; ++round) {
    mediation().LoadRewardedAd("r");
    rig.Frames(30);
    mediation().ShowRewardedAd("r");
    rig.Frames(1);
    rig.ads.CloseShownAd();
    rig.Frames(1);
  }

  EXPECT_EQ(told,
            (std::vector<std::string>{"banner inactive", "mrec inactive", "rewarded inactive"}));
}

TEST_F(Views, TheViewsOutliveASceneLoad) {
  rig.t.rt.RegisterScene("Next", 1,
                         [](engine::Runtime& runtime) { runtime.CreateObject("Level"); });
  ShowBanners();
  mediation().LoadInterstitial("i");
  rig.Frames(30);
  mediation().ShowInterstitial("i");
  rig.Frames(1);
  rig.t.rt.LoadScene("Next");
  rig.Frames(1);

  EXPECT_NE(rig.t.rt.FindObject("Level"), nullptr);
  EXPECT_TRUE(Object("banner").activeSelf());
  EXPECT_TRUE(Object("mrec").activeSelf());
  EXPECT_TRUE(Object("interstitial").activeSelf());
  EXPECT_EQ(rig.ads.CloseShownAd(), std::nullopt);
  rig.Frames(1);
  EXPECT_FALSE(rig.t.rt.covered());
}

}  // namespace
}  // namespace platform_test
