#include "platform/ui/UiLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace platform_test {
namespace {

using engine::Color;
using engine::LayoutRole;
using engine::UiElement;

constexpr Color Clear = Color::Hex(0x101010);

// A HUD button with a label, and over it a pop-up: a half-dark dimming that takes every press,
// with a white card and a close button on it.
class UiLayoutScreen : public UiScene, public ::testing::Test {
 protected:
  UiLayoutScreen() {
    canvas = &MakeCanvas("Canvas").gameObject();
    hudButton = &Widget("hintBtn", *canvas, {100, 100, 200, 200}).AddComponent<engine::Button>();
    hudButton->gameObject().GetComponent<engine::Image>()->color = Color::Hex(0x0000ff);
    engine::GameObject& label = Widget("Label", hudButton->gameObject(), {0, 0, 200, 200});
    engine::Destroy(*label.GetComponent<engine::Image>());
    auto& text = label.AddComponent<engine::Text>("Hint");
    text.color = Color::Hex(0xffffff);

    popup = &Widget("settingMenu", *canvas, {0, 0, 1080, 1920});
    popup->GetComponent<engine::Image>()->color = Color{0, 0, 0, 0.5f};
    LayoutRole::Mark(*popup, LayoutRole::Kind::Panel, true);
    engine::GameObject& card = Widget("Card", *popup, {200, 800, 680, 400});
    LayoutRole::Mark(card, LayoutRole::Kind::Card);
    Widget("closeBtn", card, {500, 250, 150, 150}).AddComponent<engine::Button>();
    popup->SetActive(false);
    rt.RunFrame();
  }

  const UiElement* Named(const std::vector<UiElement>& elements, const std::string& name) {
    for (const UiElement& e : elements)
      if (e.object == name) return &e;
    return nullptr;
  }

  engine::GameObject* canvas = nullptr;
  engine::Button* hudButton = nullptr;
  engine::GameObject* popup = nullptr;
};

TEST_F(UiLayoutScreen, ListsEachWidgetOnceWithItsKindPathAndPanel) {
  popup->SetActive(true);
  const engine::UiLayout layout = engine::CollectUiLayout(rt, Clear);
  std::vector<std::string> seen;
  for (const UiElement& e : layout.elements)
    seen.push_back(std::string(engine::UiElementKindName(e.kind)) + " " + e.path + " " +
                   e.panel.value_or("-"));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"button Canvas/hintBtn -", "text Canvas/hintBtn/Label -",
                                      "panel Canvas/settingMenu settingMenu",
                                      "card Canvas/settingMenu/Card settingMenu",
                                      "button Canvas/settingMenu/Card/closeBtn settingMenu"}));
  EXPECT_FALSE(layout.screenCovered);
}

TEST_F(UiLayoutScreen, AButtonIsInteractiveOnlyWhileAPressWouldReachIt) {
  EXPECT_TRUE(Named(engine::CollectUiLayout(rt, Clear).elements, "hintBtn")->interactive);
  popup->SetActive(true);  // the dimming takes the press now
  const std::vector<UiElement> modal = engine::CollectUiLayout(rt, Clear).elements;
  EXPECT_FALSE(Named(modal, "hintBtn")->interactive);
  EXPECT_TRUE(Named(modal, "closeBtn")->interactive);
  popup->SetActive(false);
  hudButton->interactable = false;
  EXPECT_FALSE(Named(engine::CollectUiLayout(rt, Clear).elements, "hintBtn")->interactive);
}

// The label's background is its button's face; under the half-dark dimming both darken.
TEST_F(UiLayoutScreen, ATextsColoursAreWhatIsPaintedThere) {
  const engine::UiLayout layout = engine::CollectUiLayout(rt, Clear);
  const UiElement* label = Named(layout.elements, "Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Hint");
  EXPECT_GT(label->extent.width, 0);
  EXPECT_NEAR(label->background.b, 1, 1e-4);
  EXPECT_NEAR(label->color.r, 1, 1e-4);
}

TEST_F(UiLayoutScreen, AnOpaqueLayerOverTheWholeScreenHidesWhatIsBeneath) {
  popup->SetActive(true);
  popup->GetComponent<engine::Image>()->color = Color::Hex(0x000000);
  const engine::UiLayout layout = engine::CollectUiLayout(rt, Clear);
  EXPECT_TRUE(layout.screenCovered);
  EXPECT_EQ(Named(layout.elements, "hintBtn"), nullptr);
  EXPECT_NE(Named(layout.elements, "closeBtn"), nullptr);
}

TEST_F(UiLayoutScreen, InvisibleWidgetsAreLeftOutButASeeThroughButtonIsNot) {
  hudButton->gameObject().GetComponent<engine::Image>()->color.a = 0;
  engine::Text* label = hudButton->gameObject().Find("Label")->GetComponent<engine::Text>();
  label->text.clear();
  const std::vector<UiElement> elements = engine::CollectUiLayout(rt, Clear).elements;
  EXPECT_NE(Named(elements, "hintBtn"), nullptr);
  EXPECT_EQ(Named(elements, "Label"), nullptr);
}

}  // namespace
}  // namespace platform_test
