#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/internal/EventSystem.h"

namespace engine {
namespace {

// Opaque enough to hide what lies beneath for a reader of the screen.
constexpr float OpaqueAlpha = 0.999f;

struct Drawn {
  const Graphic* graphic;
  const Canvas* canvas;
  Rect rect;    // as drawn: an image's fill cuts it
  Color color;  // as drawn, canvas groups included
};

Rect FilledRect(const Image& image, Rect r) {
  const float fill = image.fillAmount();
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    if (image.fillOrigin != 0) r.x += r.width * (1 - fill);
    r.width *= fill;
  } else if (image.fillMethod == Image::FillMethod::Vertical) {
    if (image.fillOrigin != 0) r.y += r.height * (1 - fill);
    r.height *= fill;
  }
  return r;
}

// The button the graphic is the face of: on its own object, or one above that targets it (an
// ad's face is clicked through its root).
const Button* ButtonOf(const Graphic& graphic) {
  for (const GameObject* o = &graphic.gameObject(); o; o = o->parent())
    if (const auto* button = o->GetComponent<Button>())
      if (button->targetGraphic() == &graphic) return button;
  return nullptr;
}

bool Shown(const Graphic& graphic, Color color) {
  if (const auto* image = dynamic_cast<const Image*>(&graphic))
    if (image->fillMethod != Image::FillMethod::None && image->fillAmount() <= 0) return false;
  if (const auto* text = dynamic_cast<const Text*>(&graphic))
    if (text->text.empty()) return false;
  // A see-through button is still a place to press.
  return color.a > 0 || ButtonOf(graphic) != nullptr;
}

std::vector<Drawn> DrawnGraphics() {
  std::vector<Drawn> drawn;
  for (const Canvas* canvas : Canvas::ActiveCanvases())
    for (const Graphic* graphic : canvas->GraphicsInDrawOrder()) {
      const RectTransform* rect = graphic->rectTransform();
      if (!rect) continue;
      const Color color = graphic->DrawColor();
      if (!Shown(*graphic, color)) continue;
      Rect r = rect->ScreenRect();
      if (const auto* image = dynamic_cast<const Image*>(graphic)) r = FilledRect(*image, r);
      drawn.push_back({graphic, canvas, r, color});
    }
  return drawn;
}

// Where the screen starts to show: the last opaque image over the whole screen hides all before;
// none when no such image.
std::optional<std::size_t> FirstSeen(const std::vector<Drawn>& drawn, const Runtime& runtime) {
  const auto w = static_cast<float>(runtime.screenState().width);
  const auto h = static_cast<float>(runtime.screenState().height);
  for (std::size_t i = drawn.size(); i-- > 0;) {
    const Drawn& d = drawn[i];
    const auto* image = dynamic_cast<const Image*>(d.graphic);
    if (!image || !image->sprite.empty() || d.color.a < OpaqueAlpha) continue;
    const Rect& r = d.rect;
    if (r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= w - 0.5f && r.y + r.height >= h - 0.5f)
      return i;
  }
  return std::nullopt;
}

Color Over(Color under, Color over) {
  const float a = std::clamp(over.a, 0.f, 1.f);
  return {under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a,
          under.b + (over.b - under.b) * a, 1};
}

// What is painted at a point before the element `upTo`: the images beneath it, blended in
// their order over the clear colour.
Color BehindAt(const std::vector<Drawn>& drawn, std::size_t from, std::size_t upTo, Vec2 point,
               Color clear) {
  Color behind = clear;
  behind.a = 1;
  for (std::size_t i = from; i < upTo; ++i)
    if (!dynamic_cast<const Text*>(drawn[i].graphic) && drawn[i].rect.Contains(point))
      behind = Over(behind, drawn[i].color);
  return behind;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* up = object.parent(); up; up = up->parent())
    path = up->name() + "/" + path;
  return path;
}

std::optional<std::string> PanelOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* role = o->GetComponent<LayoutRole>(); role && role->namesPanel)
      return o->name();
  return std::nullopt;
}

UiElement::Kind KindOf(const Graphic& graphic, const Button* button) {
  if (const auto* role = graphic.gameObject().GetComponent<LayoutRole>()) {
    switch (role->kind) {
      case LayoutRole::Kind::Panel:
        return UiElement::Kind::Panel;
      case LayoutRole::Kind::Card:
        return UiElement::Kind::Card;
      case LayoutRole::Kind::Ad:
        return UiElement::Kind::Ad;
      case LayoutRole::Kind::Auto:
        break;
    }
  }
  if (button) return UiElement::Kind::Button;
  if (dynamic_cast<const Text*>(&graphic)) return UiElement::Kind::Text;
  return UiElement::Kind::Image;
}

bool Interactive(const Button& button, Rect rect) {
  if (!button.IsInteractable()) return false;
  const Vec2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
  return EventSystem::PressTakerAt(middle) == &button.gameObject();
}

void AddText(const Text& text, const Drawn& d, UiElement& element) {
  const LaidOutText laid = LayOutText(text, d.rect, d.canvas->scaleFactor());
  element.text = text.text;
  element.fontPixels = laid.fontPixels;
  element.extent = laid.extent;
}

}  // namespace

std::string_view UiElementKindName(UiElement::Kind kind) {
  switch (kind) {
    case UiElement::Kind::Panel:
      return "panel";
    case UiElement::Kind::Card:
      return "card";
    case UiElement::Kind::Text:
      return "text";
    case UiElement::Kind::Button:
      return "button";
    case UiElement::Kind::Image:
      return "image";
    case UiElement::Kind::Ad:
      return "ad";
  }
  return "image";
}

UiLayout CollectUiLayout(const Runtime& runtime, Color clear) {
  const std::vector<Drawn> drawn = DrawnGraphics();
  const std::optional<std::size_t> cover = FirstSeen(drawn, runtime);
  const std::size_t first = cover.value_or(0);
  UiLayout layout;
  layout.screenCovered = cover.has_value();
  std::vector<UiElement>& elements = layout.elements;
  for (std::size_t i = first; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    const GameObject& object = d.graphic->gameObject();
    const Button* button = ButtonOf(*d.graphic);
    UiElement element;
    element.object = object.name();
    element.path = PathOf(object);
    element.panel = PanelOf(object);
    element.kind = KindOf(*d.graphic, button);
    element.rect = d.rect;
    element.interactive = button && Interactive(*button, d.rect);
    if (const auto* text = dynamic_cast<const Text*>(d.graphic)) {
      AddText(*text, d, element);
      const Rect& e = element.extent;
      const Vec2 middle{e.x + e.width / 2, e.y + e.height / 2};
      element.background = BehindAt(drawn, first, i, middle, clear);
      element.color = Over(element.background, d.color);
    }
    elements.push_back(std::move(element));
  }
  return layout;
}

}  // namespace engine
