#include "scenes/LoadingMenu.h"

#include <string>

#include "flow/Variables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Loading.h"
#include "shell/SharedUI.h"

namespace scenes {
namespace {

// Over the gameplay scene's canvas (sorting order 0), so a menu covers the level it opens on.
constexpr int MenuCanvasOrder = 10;

engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = size;
  return rect;
}

engine::GameObject& LoadingPanel(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& panel = runtime.CreateObject(std::string(Variables::Loading), &canvas);
  panel.AddComponent<engine::RectTransform>().StretchToParent();
  panel.AddComponent<engine::Image>().color = engine::Color::Hex(0x0b1020);

  engine::GameObject& title = runtime.CreateObject("Title", &panel);
  Place(title, {0.5f, 0.6f}, {900, 200});
  auto& text = title.AddComponent<engine::Text>("Pathlet");
  text.fontSize = 120;
  text.color = engine::Color::Hex(0xf2f6ff);

  engine::GameObject& track = runtime.CreateObject("BarTrack", &panel);
  Place(track, {0.5f, 0.35f}, {700, 36});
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

}  // namespace

void BuildMenus(engine::Runtime& runtime, SharedUI& registry, engine::GameObject& registryObject) {
  registryObject.AddComponent<engine::Canvas>().sortingOrder = MenuCanvasOrder;
  registry.allMenus.push_back(
      {std::string(Variables::Loading), &LoadingPanel(runtime, registryObject)});
}

}  // namespace scenes
