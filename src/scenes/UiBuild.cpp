#include "scenes/internal/UiBuild.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenes {

// Setting both anchors to one point makes sizeDelta the full size and not an addition to the
// parent's: {520, 160} gives a 520 by 160 rect under any parent. It also overrides an earlier
// stretch, which is how a label made by Label can be given a fixed place.
void PlaceAt(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 size,
             engine::Vec2 offset) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) rect = &object.AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
}

void PlaceInset(engine::GameObject& object, float left, float bottom, float right, float top) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) rect = &object.AddComponent<engine::RectTransform>();
  rect->StretchToParent();
  rect->sizeDelta = {-(left + right), -(bottom + top)};
  rect->anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

engine::GameObject& Panel(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                          engine::Color background) {
  engine::GameObject& panel = runtime.CreateObject(std::move(name), &parent);
  panel.AddComponent<engine::RectTransform>().StretchToParent();
  panel.AddComponent<engine::Image>().color = background;
  return panel;
}

engine::Text& Label(engine::Runtime& runtime, engine::GameObject& parent, std::string name,
                    std::string_view text, float fontSize, engine::Color color) {
  engine::GameObject& object = runtime.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::RectTransform>().StretchToParent();
  auto& label = object.AddComponent<engine::Text>(std::string(text));
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Button& LabelledButton(engine::Runtime& runtime, engine::GameObject& parent,
                               std::string name, std::string_view label, engine::Color fill,
                               engine::Color textColor) {
  engine::GameObject& object = runtime.CreateObject(std::move(name), &parent);
  // Not stretched, unlike a panel or label, so the button needs a PlaceAt on its object to get a
  // size and position.
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::Image>().color = fill;
  auto& button = object.AddComponent<engine::Button>();
  // The label is a child that fills the button's rect, so it follows whatever size the button is
  // given later.
  Label(runtime, object, "Label", label, 48, textColor);
  return button;
}

}  // namespace scenes
