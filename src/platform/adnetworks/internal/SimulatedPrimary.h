#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnetworks/PrimaryAdSdk.h"
#include "platform/adnetworks/SimulatedAdSettings.h"
#include "platform/adnetworks/internal/AdFormat.h"

namespace engine {

struct AdsCore;
class SimulatedBannerView;

// What a loaded full-screen ad of the primary network was given.
struct PrimaryAdTerms {
  std::string unit;
  AdFormat format = AdFormat::Interstitial;
  AdFill fill = AdFill::Fill;
  double revenue = 0;
};

// The simulated primary network. Its answers and its ads keep it alive or reach it weakly, so
// it is always made as a shared object.
class SimulatedPrimary final : public PrimaryAdSdk,
                               public std::enable_shared_from_this<SimulatedPrimary> {
 public:
  explicit SimulatedPrimary(std::shared_ptr<AdsCore> core);
  ~SimulatedPrimary() override;

  void Initialize(std::function<void()> onInitialized) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        LoadHandler<InterstitialAd> handler) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                    LoadHandler<RewardedAd> handler) override;
  void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation,
                   const AdRequest& request, LoadHandler<AppOpenAd> handler) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) override;
  float DeviceScale() override;
  void ExecuteInUpdate(std::function<void()> action) override;

  // The runtime's pause, as the app-state notifier reports it: the app leaves the foreground
  // for the background or for a full-screen ad, and comes back from either (a return from the
  // background to a game still covered is no return).
  void NoteAppPause(bool paused);
  void OnShutdown();

  // The ads' side: a show that `problem` (the ad's own state) may already rule out.
  void ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad, const PrimaryAdTerms& terms,
                      std::optional<AdError> problem, std::function<void(Reward)> onReward);
  void TraceDestroy(const PrimaryAdTerms& terms);
  // The banner views' side.
  void LoadBannerView(const std::shared_ptr<SimulatedBannerView>& view);
  void ShowBannerView(SimulatedBannerView& view, bool visible);
  void DestroyBannerView(SimulatedBannerView& view);

 private:
  template <class Ad, class Made>
  void Load(AdFormat format, const std::string& unit, AdFill fill, LoadHandler<Ad> handler);
  void FailShow(const std::shared_ptr<FullScreenAd>& ad, const PrimaryAdTerms& terms,
                AdError error);
  bool BannerLanded(SimulatedBannerView& view, std::uint64_t load, bool filled, double revenue,
                    const std::string& error);
  // The screen and the paid impressions follow the banner views after every change.
  void RefreshBanners();

  std::shared_ptr<AdsCore> core_;
  bool initialized_ = false;
  // Until destroyed, as the network keeps a view it has placed. Main thread only.
  std::vector<std::shared_ptr<SimulatedBannerView>> banners_;
  std::uint64_t loads_ = 0;
};

}  // namespace engine
