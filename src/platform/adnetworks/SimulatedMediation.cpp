#include "platform/adnetworks/internal/SimulatedMediation.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/adnetworks/internal/AdTrace.h"
#include "platform/adnetworks/internal/AdsCore.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

// The mediation network's start-up and full-screen formats; its banners are in
// SimulatedMediationBanners.cpp.

namespace engine {
namespace {

constexpr std::string_view Network = "mediation";
constexpr std::size_t SdkKeyLength = 86;

// Why the key cannot start the network, none when it can. The key itself is never logged.
std::optional<std::string> KeyProblem(const std::string& key) {
  if (key.empty()) return "no SDK key was set (SetSdkKey comes before InitializeSdk)";
  const bool allowed = std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
  if (key.size() != SdkKeyLength || !allowed)
    return "the SDK key must be " + std::to_string(SdkKeyLength) +
           " letters, digits, '-' or '_' (the one set has " + std::to_string(key.size()) +
           " characters" + (allowed ? "" : ", some of them not allowed") + ")";
  return std::nullopt;
}

MaxAdInfo InfoOf(AdFormat format, const std::string& unit, double revenue) {
  return {unit, std::string(MaxFormatLabel(format)), "Simulated", revenue};
}

}  // namespace

SimulatedMediation::SimulatedMediation(std::shared_ptr<AdsCore> core) : core_(std::move(core)) {}

void SimulatedMediation::SetSdkKey(const std::string& sdkKey) {
  MainThread::Check("MediationAdSdk.SetSdkKey");
  sdkKey_ = sdkKey;
}

void SimulatedMediation::SetVerboseLogging(bool) {
  MainThread::Check("MediationAdSdk.SetVerboseLogging");
}

void SimulatedMediation::InitializeSdk() {
  MainThread::Check("MediationAdSdk.InitializeSdk");
  TraceAd(Network, "initialize", "");
  if (init_ != Init::No) return;  // the event is raised once
  if (auto problem = KeyProblem(sdkKey_)) {
    Log::Error("Mediation SDK not initialized: " + *problem);
    return;
  }
  init_ = Init::Pending;
  auto self = shared_from_this();
  core_->Report(
      Network, core_->settings.loadLatency,
      [self] {
        self->init_ = Init::Done;
        TraceAd(Network, "initialized", "");
        return true;
      },
      [self] { self->OnSdkInitializedEvent.Raise(); });
}

MediationAdSdk::FullScreenEvents& SimulatedMediation::EventsOf(AdFormat format) {
  if (format == AdFormat::Rewarded) return Rewarded;
  return Interstitial;
}

std::map<std::string, SimulatedMediation::FullScreenUnit>& SimulatedMediation::UnitsOf(
    AdFormat format) {
  return format == AdFormat::Rewarded ? rewardeds_ : interstitials_;
}

void SimulatedMediation::LoadInterstitial(const std::string& adUnitId) {
  MainThread::Check("MediationAdSdk.LoadInterstitial");
  LoadFullScreen(AdFormat::Interstitial, adUnitId);
}

void SimulatedMediation::LoadRewardedAd(const std::string& adUnitId) {
  MainThread::Check("MediationAdSdk.LoadRewardedAd");
  LoadFullScreen(AdFormat::Rewarded, adUnitId);
}

void SimulatedMediation::LoadFullScreen(AdFormat format, const std::string& unit) {
  const bool rewarded = format == AdFormat::Rewarded;
  TraceAd(Network, rewarded ? "load-rewarded" : "load-interstitial", unit, format);
  auto self = shared_from_this();
  if (!initialized()) {
    const MaxErrorInfo error{-1, "SDK not initialized"};
    core_->Report(
        Network, 0,
        [unit, format, error] {
          TraceAd(Network, "load-failed", unit, format, {{"error", error.message}});
          return true;
        },
        [self, unit, format, error] {
          self->EventsOf(format).OnAdLoadFailedEvent.Raise(unit, error);
        });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    FullScreenUnit& slot = UnitsOf(format)[unit];
    if (slot.loading) return;  // the load under way answers for this one too
    slot.loading = true;
  }
  const SimulatedAdSettings& settings = core_->settings;
  const AdFill fill = rewarded ? settings.mediationRewarded : settings.mediationInterstitial;
  const double revenue = settings.revenue;
  core_->Report(
      Network, settings.loadLatency,
      [self, format, unit, fill, revenue] {
        {
          std::lock_guard lock(self->mutex_);
          FullScreenUnit& slot = self->UnitsOf(format)[unit];
          slot = {false, fill != AdFill::NoFill, fill, revenue};
        }
        if (fill == AdFill::NoFill)
          TraceAd(Network, "load-failed", unit, format, {{"error", "No Fill"}});
        else
          TraceAd(Network, "loaded", unit, format);
        return true;
      },
      [self, format, unit, fill, info = InfoOf(format, unit, revenue)] {
        FullScreenEvents& events = self->EventsOf(format);
        if (fill == AdFill::NoFill)
          events.OnAdLoadFailedEvent.Raise(unit, MaxErrorInfo{204, "No Fill"});
        else
          events.OnAdLoadedEvent.Raise(unit, info);
      });
}

bool SimulatedMediation::IsInterstitialReady(const std::string& adUnitId) {
  return IsReady(AdFormat::Interstitial, adUnitId);
}

bool SimulatedMediation::IsRewardedAdReady(const std::string& adUnitId) {
  return IsReady(AdFormat::Rewarded, adUnitId);
}

bool SimulatedMediation::IsReady(AdFormat format, const std::string& unit) {
  std::lock_guard lock(mutex_);
  const auto& units = UnitsOf(format);
  const auto it = units.find(unit);
  return it != units.end() && it->second.ready;
}

void SimulatedMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                          const std::string&) {
  MainThread::Check("MediationAdSdk.ShowInterstitial");
  ShowFullScreen(AdFormat::Interstitial, adUnitId, placement);
}

void SimulatedMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                        const std::string&) {
  MainThread::Check("MediationAdSdk.ShowRewardedAd");
  ShowFullScreen(AdFormat::Rewarded, adUnitId, placement);
}

void SimulatedMediation::ShowFullScreen(AdFormat format, const std::string& unit,
                                        const std::string& placement) {
  nlohmann::ordered_json members = nlohmann::ordered_json::object();
  if (!placement.empty()) members["placement"] = placement;
  TraceAd(Network, format == AdFormat::Rewarded ? "show-rewarded" : "show-interstitial", unit,
          format, std::move(members));
  // A show while another full-screen ad is up fails and leaves this one ready; any other show
  // uses the ad up, whether it then displays or not.
  const bool busy = core_->stage.busy();
  FullScreenUnit was;
  {
    std::lock_guard lock(mutex_);
    auto& units = UnitsOf(format);
    if (auto it = units.find(unit); it != units.end()) {
      was = it->second;
      if (!busy) it->second.ready = false;
    }
  }
  const MaxAdInfo info = InfoOf(format, unit, was.revenue);
  if (!was.ready) return FailDisplay(format, unit, {-24, "Ad not ready"}, info);
  if (busy)
    return FailDisplay(format, unit, {-23, "Another full-screen ad is already showing"}, info);
  if (was.fill == AdFill::ShowFail)
    return FailDisplay(format, unit, {-4205, "Failed to display ad"}, info);
  core_->stage.Claim();
  Present(format, unit, info);
}

void SimulatedMediation::FailDisplay(AdFormat format, const std::string& unit, MaxErrorInfo error,
                                     MaxAdInfo info) {
  auto self = shared_from_this();
  core_->Report(
      Network, 0,
      [unit, format, message = error.message] {
        TraceAd(Network, "display-failed", unit, format, {{"error", message}});
        return true;
      },
      [self, format, unit, error, info] {
        self->EventsOf(format).OnAdDisplayFailedEvent.Raise(unit, error, info);
      });
}

void SimulatedMediation::Present(AdFormat format, const std::string& unit, const MaxAdInfo& info) {
  auto self = shared_from_this();
  FullScreenStage::Play play;
  play.format = format;
  play.network = std::string(Network);
  play.onEarned = [self, unit, info] {
    self->core_->ReportReward(Network, unit, [self, unit, info] {
      self->Rewarded.OnAdReceivedRewardEvent.Raise(unit, MaxReward{"coins", 1}, info);
    });
  };
  play.onClosed = [self, format, unit, info] {
    self->core_->Report(
        Network, 0,
        [unit, format] {
          TraceAd(Network, "hidden", unit, format);
          return true;
        },
        [self, format, unit, info] { self->EventsOf(format).OnAdHiddenEvent.Raise(unit, info); });
  };
  core_->Report(
      Network, 0,
      [self, format, unit, play = std::move(play)] {
        self->core_->stage.Present(play);
        TraceAd(Network, "displayed", unit, format);
        return true;
      },
      [self, format, unit, info] { self->EventsOf(format).OnAdDisplayedEvent.Raise(unit, info); });
  core_->Report(
      Network, 0,
      [unit, format, revenue = info.revenue] {
        TraceAd(Network, "paid", unit, format, {{"revenue", revenue}, {"currency", "USD"}});
        return true;
      },
      [self, format, unit, info] {
        self->EventsOf(format).OnAdRevenuePaidEvent.Raise(unit, info);
      });
}

}  // namespace engine
