#include "scenes/internal/LoadingMenu.h"

#include <string>

#include "flow/NoAd.h"
#include "flow/Variables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/internal/ScreenLayout.h"
#include "scenes/internal/SoundSetup.h"
#include "scenes/internal/Themed.h"
#include "scenes/internal/UiBuild.h"
#include "shell/Loading.h"
#include "shell/SharedUI.h"

namespace scenes {
namespace {

// Over the gameplay scene's canvas (sorting order 0), so a menu covers the level it opens on.
constexpr int MenuCanvasOrder = 10;

engine::GameObject& LoadingPanel(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& panel = runtime.CreateObject(std::string(Variables::Loading), &canvas);
  panel.AddComponent<engine::RectTransform>().StretchToParent();
  ThemedImage(panel, &Palette::background);
  engine::LayoutRole::Mark(panel, engine::LayoutRole::Kind::Panel, true);

  engine::Text& title = ThemedLabel(runtime, panel, "Title", "Pathlet", 120);
  PlaceAt(title.gameObject(), {0.5f, 0.6f}, {900, 200});

  engine::GameObject& track = runtime.CreateObject("BarTrack", &panel);
  PlaceAt(track, {0.5f, 0.35f}, {700, 36});
  ThemedImage(track, &Palette::button);
  engine::GameObject& fill = runtime.CreateObject("Bar", &track);
  fill.AddComponent<engine::RectTransform>().StretchToParent();
  engine::Image& bar = ThemedImage(fill, &Palette::accent);
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.SetFillAmount(0);
  panel.AddComponent<Loading>().fillBar = &bar;
  return panel;
}

// The pop-up that stands in for a rewarded ad when neither network has one.
engine::GameObject& NoAdPopup(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& card = ModalCard(runtime, canvas, std::string(Variables::NoAd), {900, 560});
  engine::GameObject& shade = *card.parent();
  engine::Text& title = ThemedLabel(runtime, card, "Title", "No video right now", 64);
  PlaceAt(title.gameObject(), {0.5f, 1}, {820, 120}, {0, -90});
  engine::Text& body = ThemedLabel(runtime, card, "Body", "Please try again in a moment.", 44);
  PlaceAt(body.gameObject(), {0.5f, 1}, {820, 100}, {0, -210});
  engine::Button& close =
      ThemedButton(runtime, card, "noAdCloseBtn", "OK", 56, &Palette::accent, &Palette::background);
  PlaceAt(close.gameObject(), {0.5f, 0}, {360, MinTarget}, {0, 30 + MinTarget / 2});
  auto& popup = shade.AddComponent<Tavro::Pathlet::NoAd>();
  popup.audioClip = GameClip("click");
  close.AddListener(&popup, &Tavro::Pathlet::NoAd::CloseMe);
  shade.SetActive(false);
  return shade;
}

}  // namespace

void BuildMenus(engine::Runtime& runtime, SharedUI& registry, engine::GameObject& registryObject) {
  auto& canvas = registryObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = MenuCanvasOrder;
  canvas.screenMatch = engine::Canvas::ScreenMatch::Expand;
  registry.allMenus.push_back(
      {std::string(Variables::Loading), &LoadingPanel(runtime, registryObject)});
  registry.subMenus.push_back({std::string(Variables::NoAd), &NoAdPopup(runtime, registryObject)});
}

}  // namespace scenes
