#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/adnetworks/internal/AdTrace.h"
#include "platform/adnetworks/internal/AdsCore.h"
#include "platform/adnetworks/internal/PrimaryAds.h"
#include "platform/adnetworks/internal/SimulatedPrimary.h"
#include "platform/core/MainThread.h"

// The primary network's banner views: each loads when asked (no retry of its own), is drawn
// while loaded and not hidden, and pays for each load the first time it is drawn. Of several
// views of one format, the latest made that can be drawn is.

namespace engine {
namespace {

constexpr std::string_view Network = "primary";

Vec2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 1};
    case AdPosition::Center:
      return {0.5f, 0.5f};
    case AdPosition::Bottom:
      return {0.5f, 0};
  }
  return {0.5f, 0};
}

}  // namespace

std::shared_ptr<BannerView> SimulatedPrimary::CreateBannerView(const std::string& adUnitId,
                                                               AdSize size, AdPosition position) {
  MainThread::Check("PrimaryAdSdk.CreateBannerView");
  auto view = std::make_shared<SimulatedBannerView>(weak_from_this(), adUnitId, size, position);
  TraceAd(Network, view->format() == AdFormat::Mrec ? "create-mrec" : "create-banner", adUnitId,
          view->format());
  banners_.push_back(view);
  return view;
}

void SimulatedPrimary::LoadBannerView(const std::shared_ptr<SimulatedBannerView>& view) {
  if (view->destroyed) return;
  const std::uint64_t load = view->load = ++loads_;
  const bool filled = initialized_ && core_->settings.primaryBanner != AdFill::NoFill;
  const LoadAdError error =
      initialized_ ? LoadAdError{3, "No fill."} : LoadAdError{0, "SDK not initialized"};
  const double revenue = core_->settings.revenue;
  auto self = shared_from_this();
  core_->Report(
      Network, initialized_ ? core_->settings.loadLatency : 0,
      [self, view, load, filled, revenue, message = error.message] {
        return self->BannerLanded(*view, load, filled, revenue, message);
      },
      [view, filled, error] {
        if (filled)
          view->OnBannerAdLoaded.Raise();
        else
          view->OnBannerAdLoadFailed.Raise(error);
      });
}

bool SimulatedPrimary::BannerLanded(SimulatedBannerView& view, std::uint64_t load, bool filled,
                                    double revenue, const std::string& error) {
  if (view.destroyed || view.load != load) return false;
  view.loaded = filled;
  view.paid = false;
  view.revenue = revenue;
  if (filled)
    TraceAd(Network, "loaded", view.unit, view.format());
  else
    TraceAd(Network, "load-failed", view.unit, view.format(), {{"error", error}});
  RefreshBanners();
  return true;
}

void SimulatedPrimary::ShowBannerView(SimulatedBannerView& view, bool visible) {
  TraceAd(Network, visible ? "show-banner" : "hide-banner", view.unit, view.format());
  view.visible = visible;
  RefreshBanners();
}

void SimulatedPrimary::DestroyBannerView(SimulatedBannerView& view) {
  TraceAd(Network, "destroy-banner", view.unit, view.format());
  view.destroyed = true;
  std::erase_if(banners_, [&view](const auto& held) { return held.get() == &view; });
  RefreshBanners();
}

void SimulatedPrimary::RefreshBanners() {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec}) {
    const AdView screen = format == AdFormat::Banner ? AdView::PrimaryBanner : AdView::PrimaryMrec;
    const auto drawn = std::find_if(banners_.rbegin(), banners_.rend(), [format](const auto& view) {
      return view->format() == format && view->drawable();
    });
    if (drawn == banners_.rend()) {
      core_->views.Show(screen, false);
      continue;
    }
    const std::shared_ptr<SimulatedBannerView>& view = *drawn;
    core_->views.Place(
        screen, AnchorOf(view->position),
        {static_cast<float>(view->size.width), static_cast<float>(view->size.height)});
    core_->views.Show(screen, true);
    if (view->paid) continue;
    view->paid = true;
    core_->Report(
        Network, 0,
        [unit = view->unit, format, revenue = view->revenue] {
          TraceAd(Network, "paid", unit, format, {{"revenue", revenue}, {"currency", "USD"}});
          return true;
        },
        [view, micros = std::llround(view->revenue * 1e6)] {
          view->OnAdPaid.Raise(AdValue{static_cast<std::int64_t>(micros), "USD"});
        });
  }
}

}  // namespace engine
