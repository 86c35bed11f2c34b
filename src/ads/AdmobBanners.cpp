#include <cstdint>
#include <cstdio>
#include <string>

#include "ads/AdmobManager.h"
#include "ads/internal/MainLoopRelay.h"
#include "platform/adnetworks/AdSdks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

// The bottom banner and the medium rectangle of the primary network. In the game only the
// collapsible banner is asked for (the facade routes banners to the mediation network); the rest
// is complete for interface bindings.

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// A random (version 4) GUID in its 36-character hyphenated lowercase form, from the game's one
// generator so that a run is repeatable.
std::string NewGuid() {
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    const std::uint32_t word = engine::Random::Next();
    // Takes the low byte first, so one 32-bit draw fills four bytes and four draws fill the array:
    // 0x11223344 is stored as 44 33 22 11.
    for (int j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // Version 4 fixes six bits: the high nibble of byte 6 is 4 and the top two bits of byte 8 are
  // 10. A random 0xff becomes 0x4f in byte 6 and 0xbf in byte 8.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
  std::string text;
  char hex[3];
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
  }
  return text;
}

}  // namespace

void AdmobManager::RequestBanner(bool isCollapsible) {
  const std::string unit = isCollapsible ? collapseBannerId : bannerID;
  engine::Log::Info(std::string("Banner is admob: ") + TrueFalse(isCollapsible));
  PrintStatus("Admob RequestBanner");
  if (_banner) _banner->Destroy();

  engine::PrimaryAdSdk& sdk = engine::AdSdks::Primary();
  const engine::Rect safeArea = engine::Screen::safeArea();
  // Uses the full screen width when the safe area has none. Dividing by the device scale turns
  // pixels into the units the SDK sizes banners in, and the cast truncates: 1080 pixels at a scale
  // of 2.75 give 392.
  const float pixels =
      safeArea.width > 0 ? safeArea.width : static_cast<float>(engine::Screen::width());
  const int width = static_cast<int>(pixels / sdk.DeviceScale());
  // Despite its name, this field holds the adaptive size of the bottom banner; RequestRectBanner
  // does not touch it.
  _rectangleAdSize = sdk.CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(width);

  _banner = sdk.CreateBannerView(unit, _rectangleAdSize, engine::AdPosition::Bottom);
  _banner->OnBannerAdLoaded.Add(MainLoopRelay::Bind(this, &AdmobManager::OnBannerLoaded));
  _banner->OnBannerAdLoadFailed.Add(MainLoopRelay::Bind(this, &AdmobManager::OnBannerLoadFailed));
  // The unit is captured by value because a payment can arrive long after this method has
  // returned. It also ties the revenue to the identifier this view was created with, which may be
  // either of two.
  _banner->OnAdPaid.Add(MainLoopRelay::Wrap<engine::AdValue>(
      *this, [unit](engine::AdValue value) { SendPaidEvent(value, AdFormat::Banner, unit); }));

  engine::AdRequest::Builder request;
  request.AddKeyword(std::string(RequestKeyword));
  if (isCollapsible) {
    const std::string guid = NewGuid();
    request.AddExtra("collapsible", "bottom").AddExtra("collapsible_request_id", guid);
    engine::Log::Info("New GUID : " + guid);
    engine::Log::Info("Banner is Collapsable");
  }
  _banner->LoadAd(request.Build());
}

void AdmobManager::OnBannerLoaded() {
  PrintStatus("Banner ad loaded.");
  _isBannerReady = true;
}

void AdmobManager::OnBannerLoadFailed(engine::LoadAdError error) {
  PrintStatus("Banner ad failed to load with error: " + error.GetMessage());
  _isBannerReady = false;
}

// Shows the banner only once it has loaded. Otherwise the view is dropped and a plain banner is
// requested under bannerID, even if the previous request was a collapsible one.
void AdmobManager::ShowBanner() {
  PrintStatus(std::string("Admob ShowBanner:") + TrueFalse(_isBannerReady));
  if (_isBannerReady && _banner) {
    _banner->Show();
    return;
  }
  DestroyBanner();
  _isBannerReady = false;
  RequestBanner(false);
}

void AdmobManager::HideBanner() {
  PrintStatus("Admob HideBanner");
  if (_banner) _banner->Hide();
}

void AdmobManager::DestroyBanner() {
  PrintStatus("Admob DestroyBanner");
  // Cleared before the null check, so the flag ends up false whether or not there was a view.
  _isBannerReady = false;
  if (!_banner) return;
  _banner->Destroy();
  _banner.reset();
}

// Works as request or show: a rectangle that has already loaded is shown and no new load is
// started.
void AdmobManager::RequestRectBanner() {
  if (_isRectBannerReady) {
    ShowRectBanner();
    return;
  }
  PrintStatus("Admob RequestRectBanner");
  if (_rectBanner) _rectBanner->Destroy();
  _rectBanner = engine::AdSdks::Primary().CreateBannerView(
      rectBannerID, engine::AdSize::MediumRectangle(), engine::AdPosition::Center);
  _rectBanner->OnBannerAdLoaded.Add(MainLoopRelay::Bind(this, &AdmobManager::OnRectBannerLoaded));
  _rectBanner->OnBannerAdLoadFailed.Add(
      MainLoopRelay::Bind(this, &AdmobManager::OnRectBannerLoadFailed));
  _rectBanner->OnAdPaid.Add(MainLoopRelay::Bind(this, &AdmobManager::OnRectBannerPaid));
  _rectBanner->LoadAd(CreateAdRequest());
}

void AdmobManager::OnRectBannerLoaded() {
  PrintStatus("RectBanner ad loaded.");
  _isRectBannerReady = true;
}

void AdmobManager::OnRectBannerLoadFailed(engine::LoadAdError error) {
  PrintStatus("RectBanner ad failed to load with error: " + error.GetMessage());
  _isRectBannerReady = false;
}

void AdmobManager::OnRectBannerPaid(engine::AdValue value) {
  SendPaidEvent(value, AdFormat::MREC, rectBannerID);
}

void AdmobManager::ShowRectBanner() {
  PrintStatus(std::string("Admob ShowRectBanner:") + TrueFalse(_isRectBannerReady));
  if (_isRectBannerReady && _rectBanner) _rectBanner->Show();
}

void AdmobManager::HideRectBanner() {
  PrintStatus("Admob HideRectBanner");
  if (_rectBanner) _rectBanner->Hide();
}

void AdmobManager::DestroyRectBanner() {
  PrintStatus("Admob DestroyRectBanner");
  _isRectBannerReady = false;
  if (!_rectBanner) return;
  _rectBanner->Destroy();
  _rectBanner.reset();
}
