// The scene renderer keeps what it draws, and in which order, between frames: the kept lists must
// be the UI's own listing of the moment, whatever changed in the scene since they were made.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/sim/AppProcess.h"
#include "frontends/sim/ScriptRunner.h"
#include "frontends/sim/ScriptSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListKeys.h"
#include "platform/render/SceneDrawOrder.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace platform_test {
namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::SceneDrawOrder;

// The kept lists against Canvas::ActiveCanvases, GraphicsInDrawOrder and CanvasGroup::AlphaAt.
void ExpectListsAsTheUiDoes(const SceneDrawOrder& order) {
  const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  ASSERT_EQ(order.canvases().size(), canvases.size());
  for (std::size_t c = 0; c < canvases.size(); ++c) {
    const SceneDrawOrder::CanvasEntry& entry = order.canvases()[c];
    ASSERT_EQ(entry.canvas, canvases[c]) << "canvas " << c;
    const std::vector<engine::Graphic*> graphics = canvases[c]->GraphicsInDrawOrder();
    const std::vector<SceneDrawOrder::Drawn>& drawn = order.graphics(entry);
    ASSERT_EQ(drawn.size(), graphics.size()) << canvases[c]->gameObject().name();
    for (std::size_t g = 0; g < graphics.size(); ++g) {
      ASSERT_EQ(drawn[g].graphic, graphics[g]) << graphics[g]->gameObject().name();
      EXPECT_EQ(drawn[g].rect, graphics[g]->rectTransform());
      float alpha = 1;
      for (std::uint32_t i = 0; i < drawn[g].groupCount; ++i)
        alpha *= engine::Clamp01(order.groups()[drawn[g].firstGroup + i]->alpha);
      EXPECT_EQ(alpha, CanvasGroup::AlphaAt(graphics[g]->gameObject()))
          << graphics[g]->gameObject().name();
    }
  }
}

// Two canvases of one order (hierarchy order decides), one nested canvas on, one off (its
// graphics stay with the canvas above), a canvas with graphics on its own object, groups of
// uneven alphas three deep and a disabled group, and an inactive subtree.
class TangledUi : public UiScene {
 public:
  TangledUi() {
    Canvas& back = MakeCanvas("Back", 1);
    Canvas& front = MakeCanvas("Front", 1);
    MakeCanvas("Under", 0).gameObject().AddComponent<engine::Image>();
    GameObject& panel = Widget("Panel", back.gameObject(), {0, 0, 500, 500});
    Group(panel, 0.7f);
    GameObject& row = Widget("Row", panel, {10, 10, 300, 100});
    Group(row, 0.3f);
    GameObject& label = Widget("Label", row, {0, 0, 100, 50});
    label.AddComponent<engine::Text>("7");
    Group(label, 0.9f);
    Group(label, 0.5f).SetEnabled(false);
    nestedOn = &Widget("NestedOn", panel, {0, 0, 50, 50});
    nestedOn->AddComponent<Canvas>().sortingOrder = 5;
    Widget("InNestedOn", *nestedOn, {0, 0, 10, 10});
    GameObject& nestedOff = Widget("NestedOff", panel, {0, 0, 50, 50});
    nestedOff.AddComponent<Canvas>().SetEnabled(false);
    Widget("InNestedOff", nestedOff, {0, 0, 10, 10});
    hidden = &Widget("Hidden", front.gameObject(), {0, 0, 20, 20});
    Widget("InHidden", *hidden, {0, 0, 5, 5});
    hidden->SetActive(false);
    Widget("Shown", front.gameObject(), {0, 0, 20, 20});
  }
  CanvasGroup& Group(GameObject& object, float alpha) {
    auto& group = object.AddComponent<CanvasGroup>();
    group.alpha = alpha;
    return group;
  }
  GameObject* nestedOn = nullptr;
  GameObject* hidden = nullptr;
};

TEST(SceneDrawOrder, ListsTheCanvasesGraphicsAndGroupsAsTheUiDoes) {
  TangledUi ui;
  SceneDrawOrder order;
  order.Refresh(ui.rt);
  ASSERT_EQ(order.canvases().size(), 4u);  // Under, Back, Front, NestedOn
  ExpectListsAsTheUiDoes(order);
}

// The kept lists are checked against the runtime's structure version alone: a runtime built
// exactly as the one before it (a relaunch) must not be taken for it.
TEST(SceneDrawOrder, ARuntimeBuiltAsTheLastOneHasAVersionOfItsOwn) {
  std::uint64_t last = 0;
  {
    TangledUi before;
    last = before.rt.structureVersion();
  }
  TangledUi again;
  EXPECT_NE(again.rt.structureVersion(), last);
}

struct SceneChange {
  std::string name;
  std::function<void(TangledUi&)> change;
};
using test_support::PrintTo;  // the cases print by name

GameObject& Named(TangledUi& ui, const std::string& path) {
  GameObject* object = ui.rt.FindObject(path);
  EXPECT_NE(object, nullptr) << path;
  return *object;
}

class SceneDrawOrderFollows : public testing::TestWithParam<SceneChange> {};

TEST_P(SceneDrawOrderFollows, AChangeOfTheScene) {
  TangledUi ui;
  SceneDrawOrder order;
  order.Refresh(ui.rt);
  GetParam().change(ui);
  order.Refresh(ui.rt);
  ExpectListsAsTheUiDoes(order);
  // And again a frame later, when whatever was destroyed is gone.
  ui.rt.RunFrame();
  order.Refresh(ui.rt);
  ExpectListsAsTheUiDoes(order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDrawOrderFollows,
    testing::Values(
        SceneChange{"subtreeShown", [](TangledUi& ui) { ui.hidden->SetActive(true); }},
        SceneChange{"panelHidden", [](TangledUi& ui) { Named(ui, "Back/Panel").SetActive(false); }},
        SceneChange{"nestedCanvasOff",
                    [](TangledUi& ui) { ui.nestedOn->GetComponent<Canvas>()->SetEnabled(false); }},
        SceneChange{"imageOff",
                    [](TangledUi& ui) {
                      Named(ui, "Front/Shown").GetComponent<engine::Image>()->SetEnabled(false);
                    }},
        SceneChange{
            "groupOn",
            [](TangledUi& ui) {
              Named(ui, "Back/Panel/Row/Label").GetComponents<CanvasGroup>()[1]->SetEnabled(true);
            }},
        SceneChange{
            "canvasReordered",
            [](TangledUi& ui) { Named(ui, "Front").GetComponent<Canvas>()->sortingOrder = -1; }},
        SceneChange{
            "reparented",
            [](TangledUi& ui) { Named(ui, "Back/Panel/Row").SetParent(&Named(ui, "Front")); }},
        SceneChange{"destroyed",
                    [](TangledUi& ui) { engine::Destroy(Named(ui, "Back/Panel/Row")); }},
        SceneChange{"widgetAdded",
                    [](TangledUi& ui) {
                      ui.Widget("New", *ui.nestedOn, {0, 0, 5, 5});
                    }}),
    test_support::ByName());

// The whole first session of a new player, relaunch included: every frame the kept draw list is
// the one a renderer that keeps nothing builds, and the kept lists are the UI's.
TEST(SceneDrawOrder, KeepsUpWithAPlayedSession) {
  test_support::TempDir dir("pathlet-draw-order");
  const std::filesystem::path path =
      std::filesystem::path(PATHLET_FIXTURE_DIR) / ".." / ".." / "examples" / "first-session.sim";
  std::ifstream none;
  std::ostringstream errors;
  std::optional<sim::Script> script = sim::ReadScript(path.string(), none, "test", errors);
  ASSERT_TRUE(script) << errors.str();

  engine::SceneRenderer kept;
  engine::DrawList keptList, freshList;
  std::vector<std::uint64_t> keptKeys, freshKeys;
  std::uint64_t keptFrame = 0, freshFrame = 0;
  int frames = 0, differing = 0;
  sim::AppProcess::Config config;
  config.dataDirectory = dir.path();
  config.afterFrame = [&](sim::AppProcess& app) {
    ++frames;
    kept.Build(app.runtime(), keptList);
    engine::SceneRenderer().Build(app.runtime(), freshList);
    engine::DrawListKeys::Compute(keptList, keptKeys, keptFrame);
    engine::DrawListKeys::Compute(freshList, freshKeys, freshFrame);
    if (keptKeys != freshKeys || keptFrame != freshFrame) ++differing;
    if (frames % 7 == 0) {
      SceneDrawOrder order;
      order.Refresh(app.runtime());
      ExpectListsAsTheUiDoes(order);
    }
  };
  sim::ScriptRunner runner(config, path.parent_path());
  ASSERT_EQ(runner.Run(*script), 0) << runner.failure();
  EXPECT_GT(frames, 1000);
  EXPECT_EQ(differing, 0) << "of " << frames << " frames";
}

}  // namespace
}  // namespace platform_test
