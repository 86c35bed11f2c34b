#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/adnetworks/AdRig.h"
#include "platform/adnetworks/ConsentSdk.h"
#include "platform/adnetworks/MediationAdSdk.h"
#include "platform/adnetworks/PrimaryAdSdk.h"
#include "support/TraceRecorder.h"

namespace platform_test {
namespace {

// Both networks and the consent service through one short session; the trace's "ad" records,
// each as "frame: {members}".
Lines Session() {
  test_support::TraceRecorder trace;
  AdRig rig;
  engine::MediationAdSdk& mediation = rig.ads.mediation();
  engine::PrimaryAdSdk& primary = rig.ads.primary();
  rig.ads.SetConsentAnswer(engine::ConsentAnswer::Required);
  rig.ads.consent().Update({}, nullptr);
  mediation.SetSdkKey(GoodSdkKey());
  mediation.InitializeSdk();
  primary.Initialize(nullptr);
  rig.Frames(30);

  std::shared_ptr<engine::InterstitialAd> interstitial;
  primary.LoadInterstitial("p-inter", {}, [&](auto ad, auto) {
    rig.t.rt.mainQueue().Post([&interstitial, ad] { interstitial = ad; });
  });
  rig.Apply("revenue=0.0125");
  mediation.LoadRewardedAd("m-rewarded");
  mediation.LoadInterstitial("m-inter");
  rig.Frames(30);
  mediation.ShowRewardedAd("m-rewarded", "level_end");
  rig.Frames(1);
  rig.ads.WatchShownAd();
  rig.Frames(1);
  interstitial->Show();
  rig.Frames(1);
  rig.ads.CloseShownAd();
  rig.Frames(1);
  mediation.ShowInterstitial("m-inter");  // loaded at the later revenue
  rig.Apply("mediation.banner=nofill");
  mediation.CreateBanner("m-banner", engine::MaxBannerPosition::BottomCenter);
  mediation.ShowBanner("m-banner");
  rig.Frames(31);
  interstitial->Destroy();
  EXPECT_FALSE(trace.heardOffMainThread());
  Lines records;
  for (const auto& ad : trace.Of("ad"))
    records.push_back(std::to_string(ad.frame) + ": " + ad.members.dump());
  return records;
}

TEST(AdTrace, ASessionIsRecordedTheSameEveryTimeWithEachAnswerAfterItsRecord) {
  const Lines expected{
      R"(0: {"sdk":"consent","op":"update"})",
      R"(0: {"sdk":"mediation","op":"initialize","unit":""})",
      R"(0: {"sdk":"primary","op":"initialize","unit":""})",
      R"(30: {"sdk":"mediation","op":"initialized","unit":""})",
      R"(30: {"sdk":"primary","op":"initialized","unit":""})",
      R"(30: {"sdk":"primary","op":"load-interstitial","unit":"p-inter","format":"interstitial"})",
      R"(30: {"sdk":"mediation","op":"load-rewarded","unit":"m-rewarded","format":"rewarded"})",
      R"(30: {"sdk":"mediation","op":"load-interstitial","unit":"m-inter","format":"interstitial"})",
      R"(60: {"sdk":"primary","op":"loaded","unit":"p-inter","format":"interstitial"})",
      R"(60: {"sdk":"mediation","op":"loaded","unit":"m-rewarded","format":"rewarded"})",
      R"(60: {"sdk":"mediation","op":"loaded","unit":"m-inter","format":"interstitial"})",
      R"(60: {"sdk":"mediation","op":"show-rewarded","unit":"m-rewarded","format":"rewarded","placement":"level_end"})",
      R"(61: {"sdk":"mediation","op":"displayed","unit":"m-rewarded","format":"rewarded"})",
      R"(61: {"sdk":"mediation","op":"paid","unit":"m-rewarded","format":"rewarded","revenue":0.0125,"currency":"USD"})",
      R"(62: {"sdk":"mediation","op":"reward","unit":"m-rewarded","format":"rewarded","reward":"coins","amount":1})",
      R"(62: {"sdk":"mediation","op":"hidden","unit":"m-rewarded","format":"rewarded"})",
      R"(62: {"sdk":"primary","op":"show-interstitial","unit":"p-inter","format":"interstitial"})",
      R"(63: {"sdk":"primary","op":"displayed","unit":"p-inter","format":"interstitial"})",
      R"(63: {"sdk":"primary","op":"paid","unit":"p-inter","format":"interstitial","revenue":0.001,"currency":"USD"})",
      R"(64: {"sdk":"primary","op":"hidden","unit":"p-inter","format":"interstitial"})",
      R"(64: {"sdk":"mediation","op":"show-interstitial","unit":"m-inter","format":"interstitial"})",
      R"(64: {"sdk":"mediation","op":"create-banner","unit":"m-banner","format":"banner"})",
      R"(64: {"sdk":"mediation","op":"show-banner","unit":"m-banner","format":"banner"})",
      R"(65: {"sdk":"mediation","op":"displayed","unit":"m-inter","format":"interstitial"})",
      R"(65: {"sdk":"mediation","op":"paid","unit":"m-inter","format":"interstitial","revenue":0.0125,"currency":"USD"})",
      R"(94: {"sdk":"mediation","op":"load-failed","unit":"m-banner","format":"banner","error":"No Fill"})",
      R"(95: {"sdk":"primary","op":"destroy","unit":"p-inter","format":"interstitial"})",
  };
  for (int run = 0; run < 3; ++run) EXPECT_EQ(Session(), expected) << "run " << run;
}

}  // namespace
}  // namespace platform_test
