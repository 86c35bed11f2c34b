#include "scenes/LoadingMenu.h"

#include <string>

#include "flow/NoAd.h"
#include "flow/Variables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SoundSetup.h"
#include "scenes/UiBuild.h"
#include "shell/Loading.h"
#include "shell/SharedUI.h"

namespace scenes {
namespace {

// Over the gameplay scene's canvas (sorting order 0), so a menu covers the level it opens on.
constexpr int MenuCanvasOrder = 10;

engine::GameObject& LoadingPanel(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& panel = runtime.CreateObject(std::string(Variables::Loading), &canvas);
  panel.AddComponent<engine::RectTransform>().StretchToParent();
  panel.AddComponent<engine::Image>().color = engine::Color::Hex(0x0b1020);

  engine::GameObject& title = runtime.CreateObject("Title", &panel);
  PlaceAt(title, {0.5f, 0.6f}, {900, 200});
  auto& text = title.AddComponent<engine::Text>("Pathlet");
  text.fontSize = 120;
  text.color = engine::Color::Hex(0xf2f6ff);

  engine::GameObject& track = runtime.CreateObject("BarTrack", &panel);
  PlaceAt(track, {0.5f, 0.35f}, {700, 36});
  track.AddComponent<engine::Image>().color = engine::Color::Hex(0x2e3a55);
  engine::GameObject& fill = runtime.CreateObject("Bar", &track);
  fill.AddComponent<engine::RectTransform>().StretchToParent();
  auto& bar = fill.AddComponent<engine::Image>();
  bar.color = engine::Color::Hex(0x2ee6d6);
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.SetFillAmount(0);
  panel.AddComponent<Loading>().fillBar = &bar;
  return panel;
}

// The pop-up that stands in for a rewarded ad when neither network has one.
engine::GameObject& NoAdPopup(engine::Runtime& runtime, engine::GameObject& canvas) {
  const engine::Color text = engine::Color::Hex(0xf2f6ff);
  engine::GameObject& shade =
      Panel(runtime, canvas, std::string(Variables::NoAd), engine::Color::Hex(0x000000, 0.6f));
  engine::GameObject& card = runtime.CreateObject("Card", &shade);
  PlaceAt(card, {0.5f, 0.5f}, {860, 560});
  card.AddComponent<engine::Image>().color = engine::Color::Hex(0x1b2233);
  engine::Text& title = Label(runtime, card, "Title", "No video right now", 64, text);
  PlaceAt(title.gameObject(), {0.5f, 0.75f}, {800, 120});
  engine::Text& body = Label(runtime, card, "Body", "Please try again in a moment.", 40, text);
  PlaceAt(body.gameObject(), {0.5f, 0.5f}, {800, 100});
  engine::Button& close =
      LabelledButton(runtime, card, "noAdCloseBtn", "OK", engine::Color::Hex(0x2ee6d6),
                     engine::Color::Hex(0x0b1020));
  PlaceAt(close.gameObject(), {0.5f, 0.18f}, {360, 120});
  auto& popup = shade.AddComponent<Tavro::Pathlet::NoAd>();
  popup.audioClip = GameClip("click");
  close.AddListener(&popup, &Tavro::Pathlet::NoAd::CloseMe);
  shade.SetActive(false);
  return shade;
}

}  // namespace

void BuildMenus(engine::Runtime& runtime, SharedUI& registry, engine::GameObject& registryObject) {
  registryObject.AddComponent<engine::Canvas>().sortingOrder = MenuCanvasOrder;
  registry.allMenus.push_back(
      {std::string(Variables::Loading), &LoadingPanel(runtime, registryObject)});
  registry.subMenus.push_back({std::string(Variables::NoAd), &NoAdPopup(runtime, registryObject)});
}

}  // namespace scenes
