#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/adnetworks/MediationAdSdk.h"
#include "platform/adnetworks/SimulatedAdSettings.h"
#include "platform/adnetworks/internal/AdFormat.h"

namespace engine {

struct AdsCore;

// The simulated mediation network. Its answers keep it alive (they hold it), so it is always
// made as a shared object.
class SimulatedMediation final : public MediationAdSdk,
                                 public std::enable_shared_from_this<SimulatedMediation> {
 public:
  // Failed banner and medium-rectangle loads are tried again this long after, by the network.
  static constexpr double BannerRetrySeconds = 30;
  // A medium rectangle the player clicked collapses again after this long, then reloads.
  static constexpr double ExpandedSeconds = 1;

  explicit SimulatedMediation(std::shared_ptr<AdsCore> core);

  void SetSdkKey(const std::string& sdkKey) override;
  void SetVerboseLogging(bool verbose) override;
  void InitializeSdk() override;

  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) override;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                      const std::string& customData) override;

  void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void DestroyBanner(const std::string& adUnitId) override;
  void CreateMRec(const std::string& adUnitId, MaxBannerPosition position) override;
  void UpdateMRecLayout(const std::string& adUnitId, Vec2 topLeftDp, float widthDp) override;
  void ShowMRec(const std::string& adUnitId) override;
  void HideMRec(const std::string& adUnitId) override;

  // The player clicks the medium rectangle on the screen; what is wrong when none is there.
  std::optional<std::string> ClickMrec();

 private:
  // A full-screen ad unit. Guarded by mutex_: the game may ask whether it is ready from the
  // network's threads.
  struct FullScreenUnit {
    bool loading = false;
    bool ready = false;
    AdFill fill = AdFill::Fill;
    double revenue = 0;
  };
  // A banner or medium rectangle. Main thread only.
  struct BannerUnit {
    AdFormat format = AdFormat::Banner;
    MaxBannerPosition position = MaxBannerPosition::BottomCenter;
    std::optional<Vec3> placedDp;  // UpdateMRecLayout's top left (x, y) and width (z)
    bool visible = false;
    bool loaded = false;
    bool paid = false;  // this load's impression has been paid for
    bool expanded = false;
    std::uint64_t load = 0;  // the load whose answer counts; older answers are stale
    double revenue = 0;
  };
  using BannerUnits = std::map<std::string, BannerUnit, std::less<>>;

  bool initialized() const { return init_ == Init::Done; }
  void LoadFullScreen(AdFormat format, const std::string& unit);
  bool IsReady(AdFormat format, const std::string& unit);
  void ShowFullScreen(AdFormat format, const std::string& unit, const std::string& placement);
  void FailDisplay(AdFormat format, const std::string& unit, MaxErrorInfo error, MaxAdInfo info);
  void Present(AdFormat format, const std::string& unit, const MaxAdInfo& info);
  FullScreenEvents& EventsOf(AdFormat format);
  std::map<std::string, FullScreenUnit>& UnitsOf(AdFormat format);

  void CreateBannerUnit(AdFormat format, const std::string& unit, MaxBannerPosition position);
  void SetVisible(AdFormat format, const std::string& unit, bool visible);
  void LoadBanner(const std::string& unit, AdFormat format);
  bool Landed(const std::string& unit, AdFormat format, std::uint64_t load, bool filled,
              double revenue, const std::string& error);
  void Pay(const std::string& unit, BannerUnit& slot);
  BannerUnit* FindBanner(const std::string& unit, AdFormat format);
  BannerEvents& BannerEventsOf(AdFormat format);
  // The screen and the paid impressions follow the units after every change.
  void Refresh();

  std::shared_ptr<AdsCore> core_;
  std::string sdkKey_;
  enum class Init { No, Pending, Done } init_ = Init::No;

  mutable std::mutex mutex_;
  std::map<std::string, FullScreenUnit> interstitials_;
  std::map<std::string, FullScreenUnit> rewardeds_;

  BannerUnits banners_;
  BannerUnits mrecs_;
  std::uint64_t loads_ = 0;
};

}  // namespace engine
