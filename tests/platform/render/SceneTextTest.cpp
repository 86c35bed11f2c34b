// The scene renderer draws a label as its laid-out lines, each a run of its own, so that the
// backends draw wrapped and shrunk text as they draw one line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiScene.h"

namespace platform_test {
namespace {

class LabelScene : public UiScene {
 public:
  LabelScene() {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::GameObject& card = Widget("Card", canvas.gameObject(), {100, 300, 240, 400});
    label = &card.AddComponent<engine::Text>("Tap a star to rate the game");
    label->fontSize = 30;
    label->alignment = engine::Text::Align::UpperCenter;
    label->wrap = true;
  }
  // The frame's runs, against the label's layout in the card's box.
  void ExpectRunsOfTheLayout() {
    renderer.Build(rt, list);
    runs.clear();
    for (const engine::DrawList::Command& command : list.commands())
      if (command.kind == engine::DrawList::Command::Kind::Text)
        runs.push_back(list.texts()[command.index]);
    engine::LaidOutText laid = engine::LayOutText(*label, {100, 300, 240, 400}, 1);
    ASSERT_EQ(runs.size(), laid.lines.size());
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
      const engine::DrawList::TextRun& run = runs[i];
      EXPECT_EQ(run.text, laid.lines[i].text);
      EXPECT_EQ(run.box, laid.lines[i].box) << run.text;
      EXPECT_EQ(run.size, laid.fontPixels);
      EXPECT_EQ(run.alignment, static_cast<int>(label->alignment));
    }
  }
  engine::Text* label = nullptr;
  engine::SceneRenderer renderer;
  engine::DrawList list;
  std::vector<engine::DrawList::TextRun> runs;
};

TEST(SceneText, ALabelIsDrawnAsItsLaidOutLinesAndFollowsItsChanges) {
  LabelScene scene;
  scene.ExpectRunsOfTheLayout();
  EXPECT_GT(scene.runs.size(), 1u);  // it wrapped
  scene.label->text = "Level 12\nNext";
  scene.ExpectRunsOfTheLayout();
  EXPECT_EQ(scene.runs.size(), 2u);
  scene.label->wrap = false;
  scene.label->text = "Please try again in a moment.";
  scene.label->minFontSize = 10;
  scene.ExpectRunsOfTheLayout();
  EXPECT_LT(scene.runs.at(0).size, 30);  // shrunk to the card's width
  scene.label->alignment = engine::Text::Align::LowerRight;
  scene.ExpectRunsOfTheLayout();
}

}  // namespace
}  // namespace platform_test
