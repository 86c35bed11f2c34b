#include "scenes/internal/Themed.h"

#include <utility>

#include "flow/ImageColorHandler.h"
#include "flow/TextColorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/internal/UiBuild.h"

namespace scenes {
namespace {

// How wide a pop-up card's edge shows around its face, reference units.
constexpr float CardEdge = 6;

}  // namespace

// A role is a pointer to a Palette member, so reading it from both palettes keeps the pair on the
// same field: &Palette::text gives the dark text colour and the light text colour.
ThemeColors RoleColors(PaletteRole role) {
  return {Palette::Dark().*role, Palette::Light().*role};
}

engine::Image& ThemedImage(engine::GameObject& object, PaletteRole role) {
  auto* image = object.GetComponent<engine::Image>();
  // An image already on the object is reused, but a handler is added on every call, so call this
  // once per object.
  if (!image) image = &object.AddComponent<engine::Image>();
  // The handler colours the image whenever it is shown, from the stored theme.
  const ThemeColors colors = RoleColors(role);
  auto& handler = object.AddComponent<Tavro::Pathlet::ImageColorHandler>();
  handler.darkModeColor = colors.dark;
  handler.lightModeColor = colors.light;
  return *image;
}

engine::Text& ThemedLabel(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                          std::string_view text, float fontSize, PaletteRole role) {
  const ThemeColors colors = RoleColors(role);
  // The dark colour is only the starting value; the handler added next holds both.
  engine::Text& label = Label(runtime, parent, std::move(name), text, fontSize, colors.dark);
  auto& handler = label.gameObject().AddComponent<Tavro::Pathlet::TextColorHandler>();
  handler.darkModeColor = colors.dark;
  handler.lightModeColor = colors.light;
  return label;
}

engine::Button& ThemedButton(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                             std::string_view label, float fontSize, PaletteRole face,
                             PaletteRole text) {
  engine::GameObject& object = runtime.CreateObject(std::move(name), &parent);
  // The rect keeps its default placement here; callers position the returned button's object
  // themselves, as with PlaceAt.
  object.AddComponent<engine::RectTransform>();
  ThemedImage(object, face);
  auto& button = object.AddComponent<engine::Button>();
  if (!label.empty()) ThemedLabel(runtime, object, "Label", label, fontSize, text);
  return button;
}

engine::GameObject& ModalCard(engine::Runtime& runtime, engine::GameObject& parent,
                              std::string name, engine::Vec2 size) {
  engine::GameObject& scrim = runtime.CreateObject(std::move(name), &parent);
  scrim.AddComponent<engine::RectTransform>().StretchToParent();
  ThemedImage(scrim, &Palette::scrim);
  engine::LayoutRole::Mark(scrim, engine::LayoutRole::Kind::Panel, true);
  // The card is its edge; its face, just inside, is the first thing drawn on it.
  engine::GameObject& card = runtime.CreateObject("Card", &scrim);
  PlaceAt(card, {0.5f, 0.5f}, size);
  ThemedImage(card, &Palette::button);
  engine::LayoutRole::Mark(card, engine::LayoutRole::Kind::Card);
  engine::GameObject& face = runtime.CreateObject("Face", &card);
  PlaceInset(face, CardEdge, CardEdge, CardEdge, CardEdge);
  ThemedImage(face, &Palette::panel);
  return card;
}

}  // namespace scenes
