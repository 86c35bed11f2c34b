#include "platform/adnetworks/internal/TestAdViewBuild.h"

#include <algorithm>

#include "platform/adnetworks/internal/TestAdParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

constexpr Color Ink = Color::Hex(0x15191f);
// A finger's 48 dp on the smallest phone screen (320 x 568 dp), in the canvas's units.
constexpr float TargetSize = 170;
constexpr Color Paper = Color::Hex(0xf4f6fa);

// Inactive from the start, so that nothing under it wakes before it is first shown.
GameObject& Root(Runtime& runtime, const std::string& name, int order, bool safeArea) {
  GameObject& root = runtime.CreateObject(name);
  root.SetActive(false);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = order;
  canvas.screenMatch = Canvas::ScreenMatch::Expand;
  canvas.useSafeArea = safeArea;
  LayoutRole::Mark(root, LayoutRole::Kind::Auto, true);
  DontDestroyOnLoad(root);
  return root;
}

RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 size) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = size;
  return rect;
}

Text& Line(Runtime& runtime, GameObject& parent, const std::string& name, const std::string& text,
           float fontSize, Color color) {
  GameObject& object = runtime.CreateObject(name, &parent);
  object.AddComponent<RectTransform>().StretchToParent();
  auto& label = object.AddComponent<Text>(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Text& LineAt(Runtime& runtime, GameObject& parent, const std::string& name, const std::string& text,
             float fontSize, Vec2 anchor, Color color) {
  GameObject& object = runtime.CreateObject(name, &parent);
  Place(object, anchor, {960, fontSize * 1.6f});
  auto& label = object.AddComponent<Text>(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Button& ButtonAt(Runtime& runtime, GameObject& parent, const std::string& name,
                 const std::string& label, Vec2 anchor, Vec2 size, Color face,
                 const std::function<void()>& onClick) {
  GameObject& object = runtime.CreateObject(name, &parent);
  Place(object, anchor, size);
  object.AddComponent<Image>().color = face;
  auto& button = object.AddComponent<Button>();
  if (onClick) button.AddListener(onClick);
  Line(runtime, object, "Label", label, std::min(size.y * 0.5f, 60.f), ContrastingText(face));
  return button;
}

}  // namespace

Color ContrastingText(Color background) {
  const float luminance = 0.2126f * background.r + 0.7152f * background.g + 0.0722f * background.b;
  return luminance > 0.5f ? Ink : Paper;
}

GameObject& BuildBannerView(Runtime& runtime, const BannerLook& look,
                            const std::function<void()>& onClick) {
  Runtime::BuildScope scope(runtime);
  GameObject& root = Root(runtime, look.name, look.sortingOrder, true);
  GameObject& ad = runtime.CreateObject("Ad", &root);
  ad.AddComponent<RectTransform>();
  auto& face = ad.AddComponent<Image>();
  face.color = look.background;
  LayoutRole::Mark(ad, LayoutRole::Kind::Ad);
  // On the root, so that the ad is clicked by the view's own name; a press on the face bubbles
  // up to it.
  if (onClick) {
    auto& button = root.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    button.AddListener(onClick);
  }
  auto& box = ad.AddComponent<DensityBox>();
  box.sizeDp = look.sizeDp;
  box.fullWidth = look.fullWidth;
  box.labelDp = 22;
  if (!look.fullWidth) {
    box.label = Line(runtime, ad, "Label", look.label, 36, ContrastingText(look.background));
    return root;
  }
  // A full-width banner is a strip in the banner's background colour (what the app sets, black
  // until it does) with the ad itself, opaque, in its middle.
  face.color = Color{0, 0, 0, 1};
  GameObject& creative = runtime.CreateObject("Creative", &ad);
  creative.AddComponent<RectTransform>();
  creative.AddComponent<Image>().color = look.background;
  LayoutRole::Mark(creative, LayoutRole::Kind::Ad);
  auto& inner = creative.AddComponent<DensityBox>();
  inner.sizeDp = look.sizeDp;
  inner.labelDp = 16;
  inner.label = Line(runtime, creative, "Label", look.label, 36, ContrastingText(look.background));
  return root;
}

GameObject& BuildFullScreenView(Runtime& runtime, const std::string& name,
                                const std::function<void()>& onClose,
                                const std::function<void()>& onCountdownEnded) {
  Runtime::BuildScope scope(runtime);
  GameObject& root = Root(runtime, name, FullScreenOrder, false);
  GameObject& backdrop = runtime.CreateObject("Backdrop", &root);
  backdrop.AddComponent<RectTransform>().StretchToParent();
  backdrop.AddComponent<Image>().color = Color::Hex(0x0d1117);  // takes every press beneath it
  LayoutRole::Mark(backdrop, LayoutRole::Kind::Panel);

  LineAt(runtime, root, "Title", "Test ad", 110, {0.5f, 0.68f}, Paper);
  LineAt(runtime, root, "Format", "", 52, {0.5f, 0.58f}, Color::Hex(0xaab4c3));
  auto& countdown = root.AddComponent<AdCountdown>();
  countdown.line = LineAt(runtime, root, "Countdown", "", 60, {0.5f, 0.44f}, Paper);
  countdown.onEnded = onCountdownEnded;

  Button& close = ButtonAt(runtime, root, "adCloseBtn", "×", {1, 1}, {TargetSize, TargetSize},
                           Color::Hex(0x3a4556), onClose);
  auto* rect = close.gameObject().GetComponent<RectTransform>();
  rect->pivot = {1, 1};
  rect->anchoredPosition = {-48, -120};  // clear of a status bar or a notch
  return root;
}

GameObject& BuildConsentView(Runtime& runtime, const std::function<void()>& onDismiss) {
  Runtime::BuildScope scope(runtime);
  GameObject& root = Root(runtime, "consentForm", ConsentOrder, false);
  GameObject& backdrop = runtime.CreateObject("Backdrop", &root);
  backdrop.AddComponent<RectTransform>().StretchToParent();
  backdrop.AddComponent<Image>().color = Color::Hex(0x000000, 0.6f);  // modal: takes the pointer
  LayoutRole::Mark(backdrop, LayoutRole::Kind::Panel);

  GameObject& panel = runtime.CreateObject("Panel", &backdrop);
  Place(panel, {0.5f, 0.5f}, {960, 900});
  panel.AddComponent<Image>().color = Paper;
  LayoutRole::Mark(panel, LayoutRole::Kind::Card);
  LineAt(runtime, panel, "Title", "Your privacy", 68, {0.5f, 0.87f}, Ink);
  // Two lines on a narrow screen: the sentence wraps inside the card.
  Text& body = LineAt(runtime, panel, "Body", "May we use your data to choose the ads you see?", 44,
                      {0.5f, 0.65f}, Ink);
  body.gameObject().GetComponent<RectTransform>()->sizeDelta = {860, 160};
  body.wrap = true;
  ButtonAt(runtime, panel, "consentAcceptBtn", "Consent", {0.5f, 0.37f}, {640, TargetSize},
           Color::Hex(0x1967d2), onDismiss);
  ButtonAt(runtime, panel, "consentRejectBtn", "Do not consent", {0.5f, 0.14f}, {640, TargetSize},
           Color::Hex(0xdde3ea), onDismiss);
  return root;
}

}  // namespace engine
