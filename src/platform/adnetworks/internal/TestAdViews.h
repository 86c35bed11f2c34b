#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Runtime;

// The objects the simulated networks put on the screen.
enum class AdView {
  Banner,        // "banner": the mediation network's banner strip
  Mrec,          // "mrec": its medium rectangle
  Interstitial,  // "interstitial", "rewarded", "appOpen": full-screen ads of either network
  Rewarded,
  AppOpen,
  Consent,        // "consentForm": the consent dialog
  PrimaryBanner,  // "primaryBanner", "primaryMrec": the primary network's banner views
  PrimaryMrec,
};
inline constexpr std::size_t AdViewCount = 8;

// Every object name above; the simulator reports those the observer is told of by name.
std::string_view AdViewName(AdView view);

// Makes the test-ad objects and holds them. Each is made once, on first use, inactive, and
// survives scene loads; it is shown and hidden by SetActive. The objects belong to the runtime,
// which tears them down before its extensions end, so they are held by Ref. Main thread only.
class TestAdViews {
 public:
  // What the views' buttons and countdown do. Set before the first view is made.
  struct Handlers {
    std::function<void()> closeFullScreen;
    std::function<void()> countdownEnded;
    std::function<void()> clickMrec;
    std::function<void()> dismissConsent;  // either button of the dialog
  };

  explicit TestAdViews(Runtime& runtime) : runtime_(runtime) {}

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // Told of each view the simulator reports (all but the primary network's banner views) when
  // it is made, before it is first shown.
  void SetObserver(std::function<void(GameObject&)> observer) { observer_ = std::move(observer); }

  GameObject& Get(AdView view);
  bool IsShown(AdView view) const;
  // Hiding a view that was never made makes nothing.
  void Show(AdView view, bool shown);

  // A banner-like view's place: its anchor on the screen (0..1 each way; the mediation banner
  // keeps the full width) and its size in density-independent units.
  void Place(AdView view, Vec2 anchor, Vec2 sizeDp);
  // The same, at a place of its own: its top left in dp from the screen's top left.
  void PlaceFromTopLeft(AdView view, Vec2 topLeftDp, Vec2 sizeDp);
  void SetBackground(AdView view, Color color);
  // A full-screen view's format line, and its countdown from the start.
  void BeginFullScreen(AdView view, const std::string& formatLine, bool rewarded);

  // At shutdown: the objects are gone, and the handlers must not keep the networks alive.
  void Reset();

 private:
  GameObject& Build(AdView view);

  Runtime& runtime_;
  Handlers handlers_;
  std::function<void(GameObject&)> observer_;
  std::array<Ref<GameObject>, AdViewCount> objects_;
};

}  // namespace engine
