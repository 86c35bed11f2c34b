#include <utility>

#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/internal/AdTrace.h"
#include "platform/adnetworks/internal/AdsCore.h"
#include "platform/adnetworks/internal/SimulatedMediation.h"
#include "platform/core/MainThread.h"

// The mediation network's banners and medium rectangles: they load by themselves once created,
// try a failed load again every BannerRetrySeconds, and are on the screen while shown and loaded.

namespace engine {
namespace {

constexpr std::string_view Network = "mediation";

Vec2 AnchorOf(MaxBannerPosition position) {
  switch (position) {
    case MaxBannerPosition::TopCenter:
      return {0.5f, 1};
    case MaxBannerPosition::Centered:
      return {0.5f, 0.5f};
    case MaxBannerPosition::BottomCenter:
      return {0.5f, 0};
  }
  return {0.5f, 0};
}

MaxAdInfo InfoOf(AdFormat format, const std::string& unit, double revenue) {
  return {unit, std::string(MaxFormatLabel(format)), "Simulated", revenue};
}

}  // namespace

void SimulatedMediation::CreateBanner(const std::string& adUnitId, MaxBannerPosition position) {
  MainThread::Check("MediationAdSdk.CreateBanner");
  TraceAd(Network, "create-banner", adUnitId, AdFormat::Banner);
  CreateBannerUnit(AdFormat::Banner, adUnitId, position);
}

void SimulatedMediation::CreateMRec(const std::string& adUnitId, MaxBannerPosition position) {
  MainThread::Check("MediationAdSdk.CreateMRec");
  TraceAd(Network, "create-mrec", adUnitId, AdFormat::Mrec);
  CreateBannerUnit(AdFormat::Mrec, adUnitId, position);
}

void SimulatedMediation::UpdateMRecLayout(const std::string& adUnitId, Vec2 topLeftDp,
                                          float widthDp) {
  MainThread::Check("MediationAdSdk.UpdateMRecLayout");
  BannerUnit* slot = FindBanner(adUnitId, AdFormat::Mrec);
  if (!slot) return;  // as the SDK: an unknown unit is ignored
  slot->placedDp = Vec3{topLeftDp.x, topLeftDp.y, widthDp};
  Refresh();
}

void SimulatedMediation::CreateBannerUnit(AdFormat format, const std::string& unit,
                                          MaxBannerPosition position) {
  BannerUnits& units = format == AdFormat::Banner ? banners_ : mrecs_;
  if (units.contains(unit)) return;  // made once; it goes on loading by itself
  BannerUnit& slot = units[unit];
  slot.format = format;
  slot.position = position;
  LoadBanner(unit, format);
}

SimulatedMediation::BannerUnit* SimulatedMediation::FindBanner(const std::string& unit,
                                                               AdFormat format) {
  BannerUnits& units = format == AdFormat::Banner ? banners_ : mrecs_;
  const auto it = units.find(unit);
  return it == units.end() ? nullptr : &it->second;
}

MediationAdSdk::BannerEvents& SimulatedMediation::BannerEventsOf(AdFormat format) {
  if (format == AdFormat::Mrec) return MRec;
  return Banner;
}

void SimulatedMediation::LoadBanner(const std::string& unit, AdFormat format) {
  BannerUnit* slot = FindBanner(unit, format);
  if (!slot) return;
  const std::uint64_t load = slot->load = ++loads_;
  const SimulatedAdSettings& settings = core_->settings;
  const AdFill fill =
      format == AdFormat::Banner ? settings.mediationBanner : settings.mediationMrec;
  const bool filled = initialized() && fill != AdFill::NoFill;
  const MaxErrorInfo error =
      initialized() ? MaxErrorInfo{204, "No Fill"} : MaxErrorInfo{-1, "SDK not initialized"};
  const double revenue = settings.revenue;
  auto self = shared_from_this();
  core_->Report(
      Network, initialized() ? settings.loadLatency : 0,
      [self, unit, format, load, filled, revenue, message = error.message] {
        return self->Landed(unit, format, load, filled, revenue, message);
      },
      [self, unit, format, filled, error, info = InfoOf(format, unit, revenue)] {
        BannerEvents& events = self->BannerEventsOf(format);
        if (filled)
          events.OnAdLoadedEvent.Raise(unit, info);
        else
          events.OnAdLoadFailedEvent.Raise(unit, error);
      });
}

bool SimulatedMediation::Landed(const std::string& unit, AdFormat format, std::uint64_t load,
                                bool filled, double revenue, const std::string& error) {
  BannerUnit* slot = FindBanner(unit, format);
  if (!slot || slot->load != load) return false;  // destroyed, or loading again since
  slot->loaded = filled;
  slot->paid = false;
  slot->revenue = revenue;
  if (filled) {
    TraceAd(Network, "loaded", unit, format);
  } else {
    TraceAd(Network, "load-failed", unit, format, {{"error", error}});
    auto self = shared_from_this();
    core_->answers.OnMainThread(BannerRetrySeconds, [self, unit, format, load] {
      const BannerUnit* retried = self->FindBanner(unit, format);
      if (retried && retried->load == load) self->LoadBanner(unit, format);
    });
  }
  Refresh();
  return true;
}

void SimulatedMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  MainThread::Check("MediationAdSdk.SetBannerBackgroundColor");
  if (FindBanner(adUnitId, AdFormat::Banner)) core_->views.SetBackground(AdView::Banner, color);
}

void SimulatedMediation::ShowBanner(const std::string& adUnitId) {
  MainThread::Check("MediationAdSdk.ShowBanner");
  TraceAd(Network, "show-banner", adUnitId, AdFormat::Banner);
  SetVisible(AdFormat::Banner, adUnitId, true);
}

void SimulatedMediation::HideBanner(const std::string& adUnitId) {
  MainThread::Check("MediationAdSdk.HideBanner");
  TraceAd(Network, "hide-banner", adUnitId, AdFormat::Banner);
  SetVisible(AdFormat::Banner, adUnitId, false);
}

void SimulatedMediation::ShowMRec(const std::string& adUnitId) {
  MainThread::Check("MediationAdSdk.ShowMRec");
  TraceAd(Network, "show-mrec", adUnitId, AdFormat::Mrec);
  SetVisible(AdFormat::Mrec, adUnitId, true);
}

void SimulatedMediation::HideMRec(const std::string& adUnitId) {
  MainThread::Check("MediationAdSdk.HideMRec");
  TraceAd(Network, "hide-mrec", adUnitId, AdFormat::Mrec);
  SetVisible(AdFormat::Mrec, adUnitId, false);
}

void SimulatedMediation::SetVisible(AdFormat format, const std::string& unit, bool visible) {
  BannerUnit* slot = FindBanner(unit, format);
  if (!slot) return;
  slot->visible = visible;
  Refresh();
}

void SimulatedMediation::DestroyBanner(const std::string& adUnitId) {
  MainThread::Check("MediationAdSdk.DestroyBanner");
  TraceAd(Network, "destroy-banner", adUnitId, AdFormat::Banner);
  banners_.erase(adUnitId);
  Refresh();
}

void SimulatedMediation::Refresh() {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec}) {
    const bool banner = format == AdFormat::Banner;
    const AdView view = banner ? AdView::Banner : AdView::Mrec;
    const BannerUnit* placed = nullptr;
    for (auto& [unit, slot] : banner ? banners_ : mrecs_) {
      if (!slot.visible || !slot.loaded) continue;
      placed = &slot;
      Pay(unit, slot);
    }
    if (placed && placed->placedDp) {
      const Vec3 at = *placed->placedDp;
      core_->views.PlaceFromTopLeft(view, {at.x, at.y}, {at.z, at.z * 250 / 300});
    } else if (placed) {
      core_->views.Place(view, AnchorOf(placed->position), banner ? Vec2{320, 50} : Vec2{300, 250});
    }
    core_->views.Show(view, placed != nullptr);
  }
}

// The impression is paid the first time each load is on the screen.
void SimulatedMediation::Pay(const std::string& unit, BannerUnit& slot) {
  if (slot.paid) return;
  slot.paid = true;
  auto self = shared_from_this();
  const AdFormat format = slot.format;
  const MaxAdInfo info = InfoOf(format, unit, slot.revenue);
  core_->Report(
      Network, 0,
      [unit, format, revenue = slot.revenue] {
        TraceAd(Network, "paid", unit, format, {{"revenue", revenue}, {"currency", "USD"}});
        return true;
      },
      [self, unit, format, info] {
        self->BannerEventsOf(format).OnAdRevenuePaidEvent.Raise(unit, info);
      });
}

std::optional<std::string> SimulatedMediation::ClickMrec() {
  MainThread::Check("a click on the medium rectangle");
  for (auto& [key, slot] : mrecs_) {
    if (!slot.visible || !slot.loaded) continue;
    const std::string unit = key;  // clang 14 cannot capture a structured binding
    if (slot.expanded) return "the medium rectangle is already expanded";
    slot.expanded = true;
    auto self = shared_from_this();
    const MaxAdInfo info = InfoOf(AdFormat::Mrec, unit, slot.revenue);
    core_->answers.OnNetworkThread(
        Network, 0, [self, unit, info] { self->MRec.OnAdExpandedEvent.Raise(unit, info); });
    // Collapsed, the network loads a fresh ad into it; the one clicked stays until that lands.
    core_->Report(
        Network, ExpandedSeconds,
        [self, unit] {
          BannerUnit* clicked = self->FindBanner(unit, AdFormat::Mrec);
          if (!clicked) return false;
          clicked->expanded = false;
          self->LoadBanner(unit, AdFormat::Mrec);
          return true;
        },
        [self, unit, info] { self->MRec.OnAdCollapsedEvent.Raise(unit, info); });
    return std::nullopt;
  }
  return "no medium rectangle is on the screen";
}

}  // namespace engine
