#include "platform/review/internal/ReviewSheet.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

constexpr Color SheetInk = Color::Hex(0x202124);
constexpr Color SheetPaper = Color::Hex(0xffffff);
constexpr Color StarLit = Color::Hex(0x01875f);
// Unlit stars still read against the sheet (3.7:1).
constexpr Color StarDim = Color::Hex(0x80868b);
// A finger's 48 dp on the smallest phone screen (320 x 568 dp), in the canvas's units, and
// 8 dp between two of them.
constexpr float KeySize = 170;
constexpr float KeyGap = 40;

RectTransform& SheetPlace(GameObject& object, Vec2 anchor, Vec2 size) {
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors sit on the same point, so nothing stretches with the parent and sizeDelta is the
  // full size.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = size;
  return rect;
}

Text& SheetLine(Runtime& runtime, GameObject& parent, const std::string& name,
                const std::string& text, float fontSize, Vec2 anchor, Vec2 size, Color color) {
  GameObject& object = runtime.CreateObject(name, &parent);
  SheetPlace(object, anchor, size);
  auto& label = object.AddComponent<Text>(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

struct SheetKey {
  Button& button;
  Text& label;
};

// A button whose face is its image; the label is drawn over it and takes no pointer.
SheetKey SheetButton(Runtime& runtime, GameObject& parent, const std::string& name,
                     const std::string& label, Vec2 anchor, Vec2 size, Color face, Color ink) {
  GameObject& object = runtime.CreateObject(name, &parent);
  SheetPlace(object, anchor, size);
  object.AddComponent<Image>().color = face;
  auto& button = object.AddComponent<Button>();
  return {button, SheetLine(runtime, object, "Label", label, std::min(size.y * 0.45f, 56.f),
                            {0.5f, 0.5f}, size, ink)};
}

}  // namespace

ReviewSheet& ReviewSheet::Build(Runtime& runtime, std::function<void(int)> onSubmit,
                                std::function<void()> onNotNow) {
  Runtime::BuildScope scope(runtime);
  GameObject& root = runtime.CreateObject("reviewSheet");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = SortingOrder;
  canvas.screenMatch = Canvas::ScreenMatch::Expand;
  LayoutRole::Mark(root, LayoutRole::Kind::Auto, true);
  DontDestroyOnLoad(root);
  auto& sheet = root.AddComponent<ReviewSheet>();
  sheet.onSubmit_ = std::move(onSubmit);
  sheet.onNotNow_ = std::move(onNotNow);

  GameObject& backdrop = runtime.CreateObject("Backdrop", &root);
  backdrop.AddComponent<RectTransform>().StretchToParent();
  backdrop.AddComponent<Image>().color = Color::Hex(0x000000, 0.5f);  // modal: takes the pointer
  LayoutRole::Mark(backdrop, LayoutRole::Kind::Panel);

  // A bottom sheet, as the store shows it.
  GameObject& panel = runtime.CreateObject("Panel", &backdrop);
  RectTransform& panelRect = SheetPlace(panel, {0.5f, 0}, {1080, 760});
  panelRect.pivot = {0.5f, 0};
  panel.AddComponent<Image>().color = SheetPaper;
  LayoutRole::Mark(panel, LayoutRole::Kind::Card);
  const std::string app = runtime.config().appName;
  std::string shown = app;
  if (!shown.empty())
    shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
  SheetLine(runtime, panel, "Title", shown.empty() ? "Rate this app" : "Rate " + shown, 60,
            {0.5f, 0.86f}, {960, 96}, SheetInk);
  SheetLine(runtime, panel, "Body", "Tell others what you think", 38, {0.5f, 0.74f}, {960, 60},
            Color::Hex(0x5f6368));
  for (int i = 1; i <= StarCount; ++i) {
    const float x = 0.5f + (static_cast<float>(i) - 3) * (KeySize + KeyGap) / 1080;
    SheetKey star = SheetButton(runtime, panel, "reviewStar" + std::to_string(i), "★", {x, 0.5f},
                                {KeySize, KeySize}, SheetPaper, StarDim);
    star.label.fontSize = 96;  // large text: its unlit colour needs 3:1
    star.button.AddListener([&sheet, i] { sheet.Choose(i); });
    sheet.stars_.emplace_back(star.label);
  }
  Button& submit = SheetButton(runtime, panel, "reviewSubmitBtn", "Submit", {0.72f, 0.16f},
                               {400, KeySize}, StarLit, SheetPaper)
                       .button;
  submit.interactable = false;
  submit.AddListener(&sheet, &ReviewSheet::Submit);
  sheet.submit_ = submit;
  SheetButton(runtime, panel, "reviewNotNowBtn", "Not now", {0.28f, 0.16f}, {400, KeySize},
              SheetPaper, StarLit)
      .button.AddListener(&sheet, &ReviewSheet::NotNow);
  return sheet;
}

void ReviewSheet::Choose(int stars) {
  if (stars < 1 || stars > StarCount) return;
  chosen_ = stars;
  // Index 0 is star 1, so a choice of 3 lights indexes 0 to 2 and dims 3 and 4; a lower second
  // choice puts stars out again.
  for (size_t i = 0; i < stars_.size(); ++i)
    if (Text* star = stars_[i].get()) star->color = static_cast<int>(i) < stars ? StarLit : StarDim;
  if (Button* submit = submit_.get()) submit->interactable = true;
}

void ReviewSheet::Submit() {
  if (answered_ || chosen_ == 0) return;
  // Set before the callback, which may take the sheet down or lead back here; nothing of the sheet
  // is touched after the call.
  answered_ = true;
  if (onSubmit_) onSubmit_(chosen_);
}

void ReviewSheet::NotNow() {
  if (answered_) return;
  answered_ = true;
  if (onNotNow_) onNotNow_();
}

}  // namespace engine
