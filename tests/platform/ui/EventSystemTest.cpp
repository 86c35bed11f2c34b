#include "platform/ui/internal/EventSystem.h"

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"
#include "support/CaseName.h"

namespace platform_test {
namespace {

using engine::EventSystem;
using engine::GameObject;

// The play-area surface over the whole screen, a HUD button near the top, both on one canvas.
struct Hud {
  // The surface is created before the button, so the button is the later sibling and lies on top
  // where they overlap. In the other order the full-screen surface would take the presses meant
  // for the button.
  explicit Hud(UiScene& s) {
    canvas = &s.MakeCanvas("Canvas").gameObject();
    surface = &s.SurfaceWidget("PlayArea", *canvas, {0, 0, 1080, 1920});
    button = &s.Widget("Settings", *canvas, {900, 1700, 150, 150}).AddComponent<engine::Button>();
    // The listener holds the scene by reference, so the scene has to outlive any click on this
    // button.
    button->AddListener([&s] { s.log.push_back("Settings.click"); });
  }
  GameObject* canvas;
  Surface* surface;
  engine::Button* button;
};

// The button spans x 900 to 1050 and y 1700 to 1850, so the first point is on it and also on the
// surface behind it. The second is on the surface alone.
const engine::Vec2 onButton{950, 1750}, onPlayArea{540, 900};

class EventSystemHud : public UiScene, public ::testing::Test {
 protected:
  // Has to come before surface and button, which copy their pointers from it. The UiScene base is
  // complete by now, so Hud can already create objects through it.
  Hud hud{*this};
  Surface* surface = hud.surface;
  engine::Button* button = hud.button;
};

TEST_F(EventSystemHud, AButtonTakesThePressAndTheSurfaceBehindGetsNothing) {
  PressAt(onButton);
  EXPECT_EQ(EventSystem::pressTarget(), &button->gameObject());
  EXPECT_TRUE(button->isPressed());
  Release();
  EXPECT_EQ(log, CallLog{"Settings.click"});
  EXPECT_EQ(EventSystem::pressTarget(), nullptr);

  log.clear();
  PressAt(onPlayArea);
  EXPECT_EQ(EventSystem::pressTarget(), &surface->gameObject());
  Release();
  EXPECT_EQ(log, (CallLog{"PlayArea.down", "PlayArea.up"}));
}

TEST_F(EventSystemHud, TheReleaseGoesToThePressedObjectWhereverThePointerIs) {
  PressAt(onPlayArea);
  MoveTo(onButton);
  Release();
  EXPECT_EQ(log, (CallLog{"PlayArea.down", "PlayArea.up"}));  // and no click on the button
  // The event keeps the point where the press began, although the pointer was over the button when
  // it was let go.
  EXPECT_EQ(surface->lastUpPressedAt, onPlayArea);
}

TEST_F(EventSystemHud, AClickNeedsTheReleaseOverTheButtonThatTookThePress) {
  PressAt(onButton);
  MoveTo(onPlayArea);
  Release();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(button->isPressed());

  PressAt(onButton);
  MoveTo(onPlayArea);
  // This is (970, 1770), still inside the button. A click depends on where the press and the
  // release fall, not on the path between them.
  MoveTo(onButton + engine::Vec2{20, 20});  // back on it before letting go
  Release();
  EXPECT_EQ(log, CallLog{"Settings.click"});
}

TEST(EventSystem, ANonInteractableButtonStillShieldsTheSurfaceButDoesNotClick) {
  const std::function<void(Hud&)> locks[] = {
      [](Hud& h) { h.button->interactable = false; },
      [](Hud& h) {
        h.button->gameObject().AddComponent<engine::CanvasGroup>().interactable = false;
      },
      [](Hud& h) { h.canvas->AddComponent<engine::CanvasGroup>().interactable = false; },
  };
  for (const auto& lock : locks) {
    // A fresh scene for each lock, so that one lock's change cannot hide whether the next one
    // works alone.
    UiScene s;
    Hud hud(s);
    lock(hud);
    s.PressAt(onButton);
    EXPECT_EQ(EventSystem::pressTarget(), &hud.button->gameObject());
    s.Release();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(s.log.empty()) << s.log.front();
  }
}

TEST_F(EventSystemHud, ThePressReachesComponentsBeforeTheirUpdateInThatFrame) {
  // The tracer reads the surface's flag in its Update: the press must be there already.
  struct Reader : engine::Component {
    explicit Reader(const Surface& s) : surface(&s) {}
    void Update() override { seen.push_back(surface->heldDown); }
    const Surface* surface;
    std::vector<bool> seen;
  };
  auto& reader = rt.CreateObject("Tracer").AddComponent<Reader>(*surface);
  rt.RunFrame();
  PressAt(onPlayArea);
  Release();
  // One entry per frame: before the press, the press, the release. If the events were delivered
  // after Update, each change would show up a frame late and give false, false, true.
  EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false}));
}

TEST_F(EventSystemHud, APressBubblesUpToTheFirstEnabledHandler) {
  GameObject& icon = Widget("Icon", button->gameObject(), {10, 10, 40, 40});
  // A disabled handler halfway up, which the press has to pass over on its way to the button.
  icon.AddComponent<Surface>(log).SetEnabled(false);
  Widget("Label", icon, {0, 0, 40, 40});
  // The icon starts at (910, 1710) and the label fills it, so this point hits the label. The label
  // has no handler and the icon's is disabled, so the climb ends at the button.
  PressAt({915, 1715});
  EXPECT_EQ(EventSystem::Raycast({915, 1715})->name(), "Label");
  EXPECT_EQ(EventSystem::pressTarget(), &button->gameObject());
  Release();
  EXPECT_EQ(log, CallLog{"Settings.click"});
}

TEST_F(EventSystemHud, APressedObjectDestroyedBeforeTheReleaseGetsNothing) {
  PressAt(onPlayArea);
  engine::Destroy(surface->gameObject());
  rt.RunFrame();  // torn down
  // The target is cleared along with the object, so the release that follows has no receiver and
  // the log keeps only the press.
  EXPECT_EQ(EventSystem::pressTarget(), nullptr);
  Release();
  EXPECT_EQ(log, CallLog{"PlayArea.down"});
}

TEST_F(EventSystemHud, PointerOverReportsRaycastTargetsOnly) {
  input.Move(onPlayArea);
  rt.RunFrame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  // No frame runs after this, so the queries below have to look at the scene as it stands now and
  // not at a result stored in the last frame.
  surface->gameObject().SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(EventSystem::Raycast(onButton), &button->gameObject());
  EXPECT_EQ(EventSystem::Raycast({-1, 5}), nullptr);
}

// Overlapping siblings: the later one is drawn on top and is hit first.
TEST(EventSystem, TheLastDrawnTargetIsOnTop) {
  UiScene s;
  GameObject& canvas = s.MakeCanvas("Canvas").gameObject();
  s.SurfaceWidget("Back", canvas, {0, 0, 600, 600});
  GameObject& front = s.Widget("Front", canvas, {300, 300, 600, 600});
  front.AddComponent<Surface>(s.log);
  // The child covers x 1000 to 1050 and y 0 to 50, far outside its 1 x 1 holder. A parent's rect
  // therefore does not limit where its children can be hit.
  s.SurfaceWidget("Child", s.Widget("Holder", canvas, {0, 0, 1, 1}), {1000, 0, 50, 50});

  EXPECT_EQ(EventSystem::Raycast({400, 400}), &front);  // overlap
  EXPECT_EQ(EventSystem::Raycast({100, 100})->name(), "Back");
  EXPECT_EQ(EventSystem::Raycast({1010, 10})->name(), "Child");  // outside its parent: still hit
  s.PressAt({400, 400});
  s.Release();
  EXPECT_EQ(s.log, (CallLog{"Front.down", "Front.up"}));
}

TEST(EventSystem, HigherSortingOrderCanvasesAreHitFirst) {
  UiScene s;
  // Created first but with the highest order. By creation order alone it would lie at the bottom,
  // so a hit on it shows that sortingOrder is compared first.
  GameObject& popup = s.MakeCanvas("Popup", 5).gameObject();
  GameObject& hud = s.MakeCanvas("Hud", 0).gameObject();
  GameObject& later = s.MakeCanvas("Later", 0).gameObject();
  s.SurfaceWidget("PopupPanel", popup, {0, 0, 500, 500});
  s.SurfaceWidget("HudPanel", hud, {0, 0, 1000, 1000});
  s.SurfaceWidget("LaterPanel", later, {0, 0, 800, 800});

  // This point is inside all three panels. (600, 600) is outside the popup's, and (900, 900) is
  // inside the HUD's only.
  EXPECT_EQ(EventSystem::Raycast({100, 100})->name(), "PopupPanel");
  EXPECT_EQ(EventSystem::Raycast({600, 600})->name(), "LaterPanel");  // equal orders: the later
  EXPECT_EQ(EventSystem::Raycast({900, 900})->name(), "HudPanel");
  // Now below both others, which still have order 0. The next raycast sees the new value at once.
  popup.GetComponent<engine::Canvas>()->sortingOrder = -1;
  EXPECT_EQ(EventSystem::Raycast({100, 100})->name(), "LaterPanel");
}

// A cover over the play-area surface, changed in one way; who gets the press?
struct Cover {
  const char* name;
  // Gets both the object and its Surface component, so a case can switch off the whole cover, its
  // image or only its handler.
  std::function<void(GameObject& cover, Surface& handler)> change;
  const char* receiver;  // "Cover", "PlayArea" or "" for nobody
};

using test_support::PrintTo;  // the cases print by name

class EventSystemCover : public ::testing::TestWithParam<Cover> {};

TEST_P(EventSystemCover, OnlyActiveEnabledBlockingTargetsTakeThePress) {
  UiScene s;
  GameObject& canvas = s.MakeCanvas("Canvas").gameObject();
  s.SurfaceWidget("PlayArea", canvas, {0, 0, 1080, 1920});
  Surface& handler = s.SurfaceWidget("Cover", canvas, {0, 0, 1080, 1920});
  GetParam().change(handler.gameObject(), handler);

  s.PressAt({540, 960});
  s.Release();
  std::string receiver = GetParam().receiver;
  CallLog expected;
  // When nobody should receive the press, expected stays empty: the press must neither reach the
  // cover's handler nor fall through to the play area.
  if (!receiver.empty()) expected = {receiver + ".down", receiver + ".up"};
  EXPECT_EQ(s.log, expected);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    EventSystem, EventSystemCover,
    ::testing::Values(
        Cover{"Plain", [](GameObject&, Surface&) {}, "Cover"},
        Cover{"Inactive", [](GameObject& c, Surface&) { c.SetActive(false); }, "PlayArea"},
        // The cover's picture still lies on top and shields the surface.
        Cover{"HandlerDisabled", [](GameObject&, Surface& h) { h.SetEnabled(false); }, ""},
        Cover{"ImageDisabled",
              [](GameObject& c, Surface&) { c.GetComponent<engine::Image>()->SetEnabled(false); },
              "PlayArea"},
        Cover{
            "NotARaycastTarget",
            [](GameObject& c, Surface&) { c.GetComponent<engine::Image>()->raycastTarget = false; },
            "PlayArea"},
        Cover{"GroupLetsRaycastsThrough",
              [](GameObject& c, Surface&) {
                // Takes the cover's image out of the raycast although it is still active and
                // enabled, so the surface behind is hit.
                c.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
              },
              "PlayArea"},
        Cover{"DisabledGroupChangesNothing",
              [](GameObject& c, Surface&) {
                auto& group = c.AddComponent<engine::CanvasGroup>();
                group.blocksRaycasts = false;
                group.SetEnabled(false);
              },
              "Cover"},
        Cover{"ATextLabelOnTopLetsThePressThrough",
              [](GameObject& c, Surface&) {
                // Created under the cover's parent, so it is a later sibling and lies on top of
                // the cover. The press still gets to the cover because a Text is not a raycast
                // target by default.
                GameObject& label = c.runtime().CreateObject("Label", c.parent());
                label.AddComponent<engine::RectTransform>().StretchToParent();
                label.AddComponent<engine::Text>("Level 12");
              },
              "Cover"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(EventSystem, EachRuntimeGetsItsOwnDispatch) {
  // The second pass builds a new runtime after the first has been destroyed. EventSystem is
  // reached through static functions, so anything left over from the first run would show here.
  for (int run = 0; run < 2; ++run) {
    UiScene s;
    GameObject& canvas = s.MakeCanvas("Canvas").gameObject();
    s.SurfaceWidget("PlayArea", canvas, {0, 0, 1080, 1920});
    EXPECT_TRUE(EventSystem::IsInstalled(s.rt));
    s.PressAt({10, 10});
    // The scene ends with the press still held, so the second run also shows that an unfinished
    // press does not carry over.
    EXPECT_EQ(s.log, CallLog{"PlayArea.down"}) << "run " << run;
  }
}

}  // namespace
}  // namespace platform_test
