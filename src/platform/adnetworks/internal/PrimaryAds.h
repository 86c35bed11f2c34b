#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/adnetworks/PrimaryAdSdk.h"
#include "platform/adnetworks/internal/SimulatedPrimary.h"
#include "platform/core/MainThread.h"

namespace engine {

// A loaded full-screen ad of the simulated primary network: shown once at most, whether the
// show displays or fails. Readable from any thread; the calls are the main thread's.
template <class Base>
class SimulatedFullScreenAd : public Base,
                              public std::enable_shared_from_this<SimulatedFullScreenAd<Base>> {
 public:
  SimulatedFullScreenAd(std::weak_ptr<SimulatedPrimary> sdk, PrimaryAdTerms terms)
      : sdk_(std::move(sdk)), terms_(std::move(terms)) {}

  bool CanShowAd() const override {
    std::lock_guard lock(mutex_);
    return !used_ && !destroyed_;
  }
  void Destroy() override {
    MainThread::Check("FullScreenAd.Destroy");
    {
      std::lock_guard lock(mutex_);
      destroyed_ = true;
    }
    if (auto sdk = sdk_.lock()) sdk->TraceDestroy(terms_);
  }

 protected:
  void ShowWith(std::function<void(Reward)> onReward) {
    MainThread::Check("FullScreenAd.Show");
    std::optional<AdError> problem;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_)
        problem = AdError{2, "The ad is not ready."};
      else if (used_)
        problem = AdError{1, "The ad has already been shown."};
      used_ = true;
    }
    if (auto sdk = sdk_.lock())
      sdk->ShowFullScreen(this->shared_from_this(), terms_, problem, std::move(onReward));
  }

 private:
  std::weak_ptr<SimulatedPrimary> sdk_;  // none once the runtime has ended
  PrimaryAdTerms terms_;
  mutable std::mutex mutex_;
  bool used_ = false;
  bool destroyed_ = false;
};

class SimulatedInterstitialAd final : public SimulatedFullScreenAd<InterstitialAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void Show() override { ShowWith(nullptr); }
};

class SimulatedRewardedAd final : public SimulatedFullScreenAd<RewardedAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void Show(std::function<void(Reward)> onUserEarnedReward) override {
    ShowWith(std::move(onUserEarnedReward));
  }
};

class SimulatedAppOpenAd final : public SimulatedFullScreenAd<AppOpenAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void Show() override { ShowWith(nullptr); }
};

// A banner view of the simulated primary network. Its state is the main thread's: the network
// reads it when it redraws its views.
class SimulatedBannerView final : public BannerView,
                                  public std::enable_shared_from_this<SimulatedBannerView> {
 public:
  SimulatedBannerView(std::weak_ptr<SimulatedPrimary> sdk, std::string adUnitId, AdSize adSize,
                      AdPosition adPosition)
      : unit(std::move(adUnitId)), size(adSize), position(adPosition), sdk_(std::move(sdk)) {}

  void LoadAd(const AdRequest&) override {
    MainThread::Check("BannerView.LoadAd");
    if (auto sdk = sdk_.lock()) sdk->LoadBannerView(shared_from_this());
  }
  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }
  void Destroy() override {
    MainThread::Check("BannerView.Destroy");
    if (auto sdk = sdk_.lock()) sdk->DestroyBannerView(*this);
  }

  AdFormat format() const {
    return size == AdSize::MediumRectangle() ? AdFormat::Mrec : AdFormat::Banner;
  }
  bool drawable() const { return visible && loaded && !destroyed; }

  const std::string unit;
  const AdSize size;
  const AdPosition position;
  bool visible = true;  // a view shows its ad once loaded, until hidden
  bool loaded = false;
  bool paid = false;  // this load's impression has been paid for
  bool destroyed = false;
  std::uint64_t load = 0;  // the load whose answer counts
  double revenue = 0;

 private:
  void SetVisible(bool shown) {
    MainThread::Check(shown ? "BannerView.Show" : "BannerView.Hide");
    if (auto sdk = sdk_.lock()) sdk->ShowBannerView(*this, shown);
  }

  std::weak_ptr<SimulatedPrimary> sdk_;
};

}  // namespace engine
