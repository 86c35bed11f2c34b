/*
 * Checks how a button keeps and runs its click listeners, when it refuses a click, and which image
 * it reports as its target graphic. The fixture puts one button on a canvas and the tests call
 * Click() on it directly, so no pointer or raycast takes part. Listeners append a word to the log
 * inherited from UiScene, and comparing that log with a list checks both who ran and in what
 * order.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiScene.h"

namespace platform_test {
namespace {

// Binds its operation to a button the way the HUD does, by (owner, operation) pair.
struct Panel : engine::Component {
  explicit Panel(CallLog& l) : log(&l) {}
  void SettingButtonClicked() { log->push_back("settings"); }
  void TutorialButtonClick() { log->push_back("tutorial"); }
  CallLog* log;
};

class ButtonListeners : public UiScene, public ::testing::Test {
 protected:
  engine::GameObject& canvas = MakeCanvas("Canvas").gameObject();
  // Declared after canvas because its initialiser uses canvas; members are initialised in
  // declaration order, after the UiScene base has set up rt.
  engine::Button& button =
      Widget("Button", canvas, {0, 0, 100, 100}).AddComponent<engine::Button>();
};

TEST_F(ButtonListeners, RunInOrderAndComeOffOneByOne) {
  auto& panel = rt.CreateObject("Hud").AddComponent<Panel>(log);
  engine::Button::ListenerId first = button.AddListener([this] { log.push_back("first"); });
  button.AddListener(&panel, &Panel::SettingButtonClicked);
  button.AddListener(&panel, &Panel::TutorialButtonClick);
  button.AddListener([this] { log.push_back("last"); });
  ASSERT_TRUE(button.Click());
  EXPECT_EQ(log, (CallLog{"first", "settings", "tutorial", "last"}));

  log.clear();
  button.RemoveListener(first);
  button.RemoveListener(&panel, &Panel::SettingButtonClicked);
  button.RemoveListener(&panel, &Panel::SettingButtonClicked);  // not there any more: no-op
  button.Click();
  EXPECT_EQ(log, (CallLog{"tutorial", "last"}));

  button.RemoveAllListeners();
  EXPECT_EQ(button.listenerCount(), 0u);
  EXPECT_TRUE(button.Click());  // a click with nobody listening is still a click
}

TEST_F(ButtonListeners, AListenerChangingTheListDoesNotDisturbTheClickUnderWay) {
  button.AddListener([this] {
    log.push_back("closer");
    // Empties the list while one of its own listeners is running. The click under way still
    // reaches "second", and "added" has to wait for the next click.
    button.RemoveAllListeners();
    button.AddListener([this] { log.push_back("added"); });
  });
  button.AddListener([this] { log.push_back("second"); });
  button.Click();
  EXPECT_EQ(log, (CallLog{"closer", "second"}));
  log.clear();
  button.Click();
  EXPECT_EQ(log, CallLog{"added"});
}

TEST_F(ButtonListeners, AFreedOwnerIsSkipped) {
  auto& panel = rt.CreateObject("Hud").AddComponent<Panel>(log);
  button.AddListener(&panel, &Panel::SettingButtonClicked);
  button.AddListener([this] { log.push_back("other"); });
  engine::Destroy(panel.gameObject());
  // Lets the teardown finish before the click. The listener was not removed by hand, so the button
  // itself has to notice that its owner is gone; panel must not be used from here on.
  rt.RunFrame();
  button.Click();
  EXPECT_EQ(log, CallLog{"other"});
}

TEST_F(ButtonListeners, ClickRefusesWhileNotInteractable) {
  button.AddListener([this] { log.push_back("click"); });
  const std::function<void(bool)> switches[] = {
      [this](bool on) { button.interactable = on; },
      [this](bool on) { button.SetEnabled(on); },
      [this](bool on) { button.gameObject().SetActive(on); },
      [this](bool on) { canvas.SetActive(on); },
      [this](bool on) {
        // The first call, with on false, adds the group and the second finds it, so the same group
        // is switched off and on again.
        auto* group = canvas.GetComponent<engine::CanvasGroup>();
        (group ? *group : canvas.AddComponent<engine::CanvasGroup>()).interactable = on;
      },
  };
  for (const auto& set : switches) {
    set(false);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(button.Click());
    set(true);
    EXPECT_TRUE(button.Click());
  }
  // Five switches with one accepted click each make five entries. A refused click that still ran
  // the listener would push the count higher.
  EXPECT_EQ(log.size(), std::size(switches));
}

TEST_F(ButtonListeners, TheTargetGraphicIsItsOwnUnlessSet) {
  // Widget() already put an Image on the button's object, and that is the one reported until
  // another is set.
  EXPECT_EQ(button.targetGraphic(), button.gameObject().GetComponent<engine::Image>());
  auto& icon = Widget("Icon", button.gameObject(), {0, 0, 10, 10});
  button.SetTargetGraphic(icon.GetComponent<engine::Image>());
  EXPECT_EQ(button.targetGraphic(), icon.GetComponent<engine::Image>());
}

}  // namespace
}  // namespace platform_test
