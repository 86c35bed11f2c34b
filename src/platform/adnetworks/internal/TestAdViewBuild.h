#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Runtime;

// The looks of the test ads, made of the UI widgets alone so that every front end draws them.
// Each builder makes a root object carrying its own canvas, over the game's canvases (which use
// orders 0 to 10), and leaves it inactive for the caller to show.

// Canvas orders: banners under the medium rectangle, both under a full-screen ad, and the
// consent dialog over everything.
inline constexpr int BannerOrder = 900;
inline constexpr int MrecOrder = 910;
inline constexpr int FullScreenOrder = 1000;
inline constexpr int ConsentOrder = 1100;

struct BannerLook {
  std::string name;
  int sortingOrder = BannerOrder;
  Vec2 sizeDp{320, 50};
  bool fullWidth = false;
  std::string label;
  Color background;
};

// The ad itself is the root's child "Ad" (a DensityBox with an Image and a "Label" text); the
// root carries a Button for it when onClick is given.
GameObject& BuildBannerView(Runtime& runtime, const BannerLook& look,
                            const std::function<void()>& onClick);
// Children "Backdrop", "Title", "Format", "Countdown" (an AdCountdown on the root writes it) and
// the close button "adCloseBtn".
GameObject& BuildFullScreenView(Runtime& runtime, const std::string& name,
                                const std::function<void()>& onClose,
                                const std::function<void()>& onCountdownEnded);
// A modal dialog: a backdrop that takes the pointer, a "Panel" with "Title", "Body" and the
// buttons "consentAcceptBtn" and "consentRejectBtn", both of which dismiss it.
GameObject& BuildConsentView(Runtime& runtime, const std::function<void()>& onDismiss);

// Dark text on a light background, light text on a dark one.
Color ContrastingText(Color background);

}  // namespace engine
