#include "platform/adnetworks/internal/SimulatedPrimary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/internal/AdTrace.h"
#include "platform/adnetworks/internal/AdsCore.h"
#include "platform/adnetworks/internal/PrimaryAds.h"
#include "platform/adnetworks/internal/TestAdParts.h"
#include "platform/core/MainThread.h"

// The primary network's start-up, full-screen formats and app-state notifier; its banner views
// are in SimulatedPrimaryBanners.cpp.

namespace engine {
namespace {

constexpr std::string_view Network = "primary";

std::string OpOf(std::string_view verb, AdFormat format) {
  return std::string(verb) + "-" + std::string(FormatWord(format));
}

AdValue ValueOf(double revenue) {
  return {static_cast<std::int64_t>(std::llround(revenue * 1e6)), "USD"};
}

}  // namespace

SimulatedPrimary::SimulatedPrimary(std::shared_ptr<AdsCore> core) : core_(std::move(core)) {}

SimulatedPrimary::~SimulatedPrimary() = default;

void SimulatedPrimary::Initialize(std::function<void()> onInitialized) {
  MainThread::Check("PrimaryAdSdk.Initialize");
  TraceAd(Network, "initialize", "");
  auto self = shared_from_this();
  core_->Report(
      Network, core_->settings.loadLatency,
      [self] {
        self->initialized_ = true;
        TraceAd(Network, "initialized", "");
        return true;
      },
      [done = std::move(onInitialized)] {
        if (done) done();
      });
}

void SimulatedPrimary::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                        LoadHandler<InterstitialAd> handler) {
  MainThread::Check("PrimaryAdSdk.LoadInterstitial");
  Load<InterstitialAd, SimulatedInterstitialAd>(
      AdFormat::Interstitial, adUnitId, core_->settings.primaryInterstitial, std::move(handler));
}

void SimulatedPrimary::LoadRewarded(const std::string& adUnitId, const AdRequest&,
                                    LoadHandler<RewardedAd> handler) {
  MainThread::Check("PrimaryAdSdk.LoadRewarded");
  Load<RewardedAd, SimulatedRewardedAd>(AdFormat::Rewarded, adUnitId,
                                        core_->settings.primaryRewarded, std::move(handler));
}

void SimulatedPrimary::LoadAppOpen(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                   LoadHandler<AppOpenAd> handler) {
  MainThread::Check("PrimaryAdSdk.LoadAppOpen");
  Load<AppOpenAd, SimulatedAppOpenAd>(AdFormat::AppOpen, adUnitId, core_->settings.primaryAppOpen,
                                      std::move(handler));
}

template <class Ad, class Made>
void SimulatedPrimary::Load(AdFormat format, const std::string& unit, AdFill fill,
                            LoadHandler<Ad> handler) {
  TraceAd(Network, OpOf("load", format), unit, format);
  const bool filled = initialized_ && fill != AdFill::NoFill;
  const LoadAdError error =
      initialized_ ? LoadAdError{3, "No fill."} : LoadAdError{0, "SDK not initialized"};
  // The ad is made now, with the settings in force when it was asked for; the game first sees
  // it in the answer.
  std::shared_ptr<Ad> ad;
  if (filled)
    ad = std::make_shared<Made>(weak_from_this(),
                                PrimaryAdTerms{unit, format, fill, core_->settings.revenue});
  core_->Report(
      Network, initialized_ ? core_->settings.loadLatency : 0,
      [unit, format, filled, message = error.message] {
        if (filled)
          TraceAd(Network, "loaded", unit, format);
        else
          TraceAd(Network, "load-failed", unit, format, {{"error", message}});
        return true;
      },
      [handler = std::move(handler), ad, error] {
        if (!handler) return;
        if (ad)
          handler(ad, std::nullopt);
        else
          handler(nullptr, error);
      });
}

void SimulatedPrimary::ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad,
                                      const PrimaryAdTerms& terms, std::optional<AdError> problem,
                                      std::function<void(Reward)> onReward) {
  TraceAd(Network, OpOf("show", terms.format), terms.unit, terms.format);
  if (!problem && terms.fill == AdFill::ShowFail) problem = AdError{0, "The ad failed to show."};
  if (!problem && core_->stage.busy())
    problem = AdError{0, "Another full-screen ad is already showing."};
  if (problem) return FailShow(ad, terms, *problem);

  core_->stage.Claim();
  auto self = shared_from_this();
  const std::string unit = terms.unit;
  const AdFormat format = terms.format;
  FullScreenStage::Play play;
  play.format = format;
  play.network = std::string(Network);
  play.onEarned = [self, unit, onReward = std::move(onReward)] {
    self->core_->ReportReward(Network, unit, [onReward] {
      if (onReward) onReward(Reward{"coins", 1});
    });
  };
  play.onClosed = [self, ad, unit, format] {
    self->core_->Report(
        Network, 0,
        [unit, format] {
          TraceAd(Network, "hidden", unit, format);
          return true;
        },
        [ad] { ad->OnAdFullScreenContentClosed.Raise(); });
  };
  core_->Report(
      Network, 0,
      [self, unit, format, play = std::move(play)] {
        self->core_->stage.Present(play);
        TraceAd(Network, "displayed", unit, format);
        return true;
      },
      [ad] { ad->OnAdFullScreenContentOpened.Raise(); });
  core_->Report(
      Network, 0,
      [unit, format, revenue = terms.revenue] {
        TraceAd(Network, "paid", unit, format, {{"revenue", revenue}, {"currency", "USD"}});
        return true;
      },
      [ad, value = ValueOf(terms.revenue)] { ad->OnAdPaid.Raise(value); });
}

void SimulatedPrimary::FailShow(const std::shared_ptr<FullScreenAd>& ad,
                                const PrimaryAdTerms& terms, AdError error) {
  core_->Report(
      Network, 0,
      [unit = terms.unit, format = terms.format, message = error.message] {
        TraceAd(Network, "display-failed", unit, format, {{"error", message}});
        return true;
      },
      [ad, error] { ad->OnAdFullScreenContentFailed.Raise(error); });
}

void SimulatedPrimary::TraceDestroy(const PrimaryAdTerms& terms) {
  TraceAd(Network, "destroy", terms.unit, terms.format);
}

AdSize SimulatedPrimary::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  // The network's anchored adaptive height: a 6.4 : 1 strip, kept between 50 and 90.
  const int height = static_cast<int>(std::lround(width * 0.15625));
  return {width, std::clamp(height, 50, 90)};
}

float SimulatedPrimary::DeviceScale() {
  return engine::DeviceScale(core_->runtime);
}

void SimulatedPrimary::ExecuteInUpdate(std::function<void()> action) {
  core_->answers.OnMainThread(0, std::move(action));
}

void SimulatedPrimary::NoteAppPause(bool paused) {
  const AppState state = paused ? AppState::Background : AppState::Foreground;
  auto self = shared_from_this();
  core_->answers.OnNetworkThread(Network, 0, [self, state] { self->AppStateChanged.Raise(state); });
}

void SimulatedPrimary::OnShutdown() {
  banners_.clear();
}

}  // namespace engine
