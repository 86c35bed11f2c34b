#include "platform/adnetworks/internal/TestAdViews.h"

#include "platform/adnetworks/internal/TestAdParts.h"
#include "platform/adnetworks/internal/TestAdViewBuild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// The handlers are read when a button is pressed, not copied when it is made, so a view made
// before they were set still reaches them.
std::function<void()> Forward(const std::function<void()>& handler) {
  return [&handler] {
    if (handler) handler();
  };
}

bool IsFullScreen(AdView view) {
  return view == AdView::Interstitial || view == AdView::Rewarded || view == AdView::AppOpen;
}

}  // namespace

std::string_view AdViewName(AdView view) {
  switch (view) {
    case AdView::Banner:
      return "banner";
    case AdView::Mrec:
      return "mrec";
    case AdView::Interstitial:
      return "interstitial";
    case AdView::Rewarded:
      return "rewarded";
    case AdView::AppOpen:
      return "appOpen";
    case AdView::Consent:
      return "consentForm";
    case AdView::PrimaryBanner:
      return "primaryBanner";
    case AdView::PrimaryMrec:
      return "primaryMrec";
  }
  return "";
}

GameObject& TestAdViews::Get(AdView view) {
  Ref<GameObject>& held = objects_[static_cast<std::size_t>(view)];
  if (GameObject* object = held.get(); object && !object->destroyed()) return *object;
  GameObject& made = Build(view);
  held = made;
  const bool reported = view != AdView::PrimaryBanner && view != AdView::PrimaryMrec;
  if (reported && observer_) observer_(made);
  return made;
}

GameObject& TestAdViews::Build(AdView view) {
  const std::string name(AdViewName(view));
  if (IsFullScreen(view))
    return BuildFullScreenView(runtime_, name, Forward(handlers_.closeFullScreen),
                               Forward(handlers_.countdownEnded));
  switch (view) {
    case AdView::Banner:
      return BuildBannerView(
          runtime_, {name, BannerOrder, {320, 50}, true, "Test ad · banner", Color::Hex(0xffd54f)},
          nullptr);
    case AdView::Mrec:
      return BuildBannerView(
          runtime_, {name, MrecOrder, {300, 250}, false, "Test ad · 300×250", Color::Hex(0x90caf9)},
          Forward(handlers_.clickMrec));
    case AdView::PrimaryBanner:
      return BuildBannerView(
          runtime_, {name, BannerOrder, {320, 50}, false, "Test ad · banner", Color::Hex(0xc5e1a5)},
          nullptr);
    case AdView::PrimaryMrec:
      return BuildBannerView(
          runtime_, {name, MrecOrder, {300, 250}, false, "Test ad · 300×250", Color::Hex(0xc5e1a5)},
          nullptr);
    default:
      return BuildConsentView(runtime_, Forward(handlers_.dismissConsent));
  }
}

bool TestAdViews::IsShown(AdView view) const {
  const GameObject* object = objects_[static_cast<std::size_t>(view)].get();
  return object && !object->destroyed() && object->activeSelf();
}

void TestAdViews::Show(AdView view, bool shown) {
  if (!shown && !objects_[static_cast<std::size_t>(view)]) return;
  GameObject& object = Get(view);
  if (object.activeSelf() != shown) object.SetActive(shown);
}

void TestAdViews::Place(AdView view, Vec2 anchor, Vec2 sizeDp) {
  GameObject* ad = Get(view).Find("Ad");
  auto* rect = ad ? ad->GetComponent<RectTransform>() : nullptr;
  auto* box = ad ? ad->GetComponent<DensityBox>() : nullptr;
  if (!rect || !box) return;
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  if (box->fullWidth) {
    rect->anchorMin.x = 0;
    rect->anchorMax.x = 1;
  }
  box->sizeDp = sizeDp;
  box->offsetDp = {0, 0};
  box->Fit();
}

void TestAdViews::PlaceFromTopLeft(AdView view, Vec2 topLeftDp, Vec2 sizeDp) {
  GameObject* ad = Get(view).Find("Ad");
  auto* rect = ad ? ad->GetComponent<RectTransform>() : nullptr;
  auto* box = ad ? ad->GetComponent<DensityBox>() : nullptr;
  if (!rect || !box || box->fullWidth) return;
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
  box->sizeDp = sizeDp;
  box->offsetDp = {topLeftDp.x, -topLeftDp.y};
  box->Fit();
}

void TestAdViews::SetBackground(AdView view, Color color) {
  GameObject* ad = Get(view).Find("Ad");
  if (!ad) return;
  // Behind the ad itself: the creative keeps its own colours.
  if (auto* image = ad->GetComponent<Image>()) image->color = color;
}

void TestAdViews::BeginFullScreen(AdView view, const std::string& formatLine, bool rewarded) {
  GameObject& root = Get(view);
  if (GameObject* line = root.Find("Format"))
    if (auto* text = line->GetComponent<Text>()) text->text = formatLine;
  if (auto* countdown = root.GetComponent<AdCountdown>()) countdown->Begin(rewarded);
}

void TestAdViews::Reset() {
  handlers_ = {};
  observer_ = nullptr;
  objects_ = {};
}

}  // namespace engine
