#include "flow/LevelComplete.h"
#include "flow/LevelFail.h"
#include "flow/LevelStars.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRole.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "puzzle/Deactivater.h"
#include "scenes/internal/Entrances.h"
#include "scenes/internal/GameplayParts.h"
#include "scenes/internal/ScreenLayout.h"
#include "scenes/internal/Themed.h"
#include "scenes/internal/UiBuild.h"

namespace scenes {

using Tavro::Pathlet::LevelComplete;
using Tavro::Pathlet::LevelFail;
using Tavro::Pathlet::LevelStars;

// The finished drawing stays in view: the panel dims nothing. The title and the stars at the
// top, the buttons in a row above the banner, and between them the free area, where
// LevelCompleteLayout puts the medium rectangle (or the rate-us prompt) at the foot and frames
// the drawing above it.
engine::GameObject& BuildLevelCompleteMenu(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& panel = runtime.CreateObject("levelCompleteMenu", &canvas);
  panel.AddComponent<engine::RectTransform>().StretchToParent();
  // Clear, but it takes the presses that would reach the finished drawing.
  panel.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0};
  engine::LayoutRole::Mark(panel, engine::LayoutRole::Kind::Panel, true);
  AddFlash(runtime, panel, engine::Color::Hex(0xffffff, 0.35f));
  engine::Text& title = ThemedLabel(runtime, panel, "Title", "Level complete!", 96);
  PlaceAt(title.gameObject(), {0.5f, 1}, {940, 140}, {0, -(TopBarHeight + 80)});
  title.minFontSize = 60;
  engine::Text& stars = ThemedLabel(runtime, panel, "Stars", "★ ★ ★", 84, &Palette::accent);
  PlaceAt(stars.gameObject(), {0.5f, 1}, {600, 100}, {0, -(TopBarHeight + 200)});
  AddPopIn(title.gameObject());
  AddPopIn(stars.gameObject(), 0.25f);
  engine::GameObject& free = runtime.CreateObject("FreeArea", &panel);
  PlaceInset(free, 30, AboveBanner + MinTarget + TargetGap, 30, TopBarHeight + 270);

  // Side by side above the banner: the way on, and beside it the quiet way.
  constexpr float Row = AboveBanner + MinTarget / 2;
  engine::Button& next = ThemedButton(runtime, panel, "nextBtn", "Next  ▶", 64, &Palette::accent,
                                      &Palette::background);
  PlaceAt(next.gameObject(), {0.5f, 0}, {460, MinTarget}, {250, Row});
  next.gameObject().SetActive(false);  // revealed by the panel 1.78 s after it opens
  engine::Button& restart = ThemedButton(runtime, panel, "restartBtn", "Continue", 56);
  PlaceAt(restart.gameObject(), {0.5f, 0}, {460, MinTarget}, {-250, Row});

  auto& complete = panel.AddComponent<LevelComplete>();
  complete.nextBtn = &next;
  complete.restartBtn = &restart;
  // Counts the level's fails and hints from its start, so it sits outside the hidden panel.
  runtime.CreateObject("LevelStars", &canvas).AddComponent<LevelStars>().starsLabel = &stars;
  // Reloading the scene after a win brings the next drawing too (the counters moved on with
  // the win), at once and without Next's bookkeeping for the ad pacing: so it says "Continue".
  restart.AddListener(&complete, &LevelComplete::RestartButtonClick);
  panel.SetActive(false);
  return panel;
}

// A short note near the top that the attempt failed; it lets every press through, so the
// player can start again at once while it shows.
engine::GameObject& BuildLevelFailMenu(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& panel = runtime.CreateObject("levelFailMenu", &canvas);
  PlaceAt(panel, {0.5f, 1}, {620, 130}, {0, -420});
  ThemedImage(panel, &Palette::panel).raycastTarget = false;
  engine::LayoutRole::Mark(panel, engine::LayoutRole::Kind::Card, true);
  engine::Text& text = ThemedLabel(runtime, panel, "Title", "Try again", 60);
  PlaceAt(text.gameObject(), {0.58f, 0.5f}, {440, 110});
  engine::GameObject& mark = runtime.CreateObject("failObject", &panel);
  PlaceAt(mark, {0, 0.5f}, {120, 120}, {90, 0});
  ThemedLabel(runtime, mark, "Mark", "✕", 84, &Palette::fail);
  mark.SetActive(false);
  auto& fail = panel.AddComponent<LevelFail>();
  fail.failObject = &mark;
  panel.SetActive(false);
  return panel;
}

engine::GameObject& BuildConfetti(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& confetti = runtime.CreateObject("confetti", &canvas);
  PlaceAt(confetti, {0.5f, 0}, {1000, 10}, {0, 200});
  auto& burst = confetti.AddComponent<engine::ParticleBurst>();
  const Palette dark = Palette::Dark();
  burst.colors = {dark.drawing, dark.accent, dark.completed,
                  dark.fail,    MarkerColor, engine::Color::Hex(0x5ad17a)};
  confetti.AddComponent<Tavro::Pathlet::Deactivater>().deactivatingTime = 2.5f;
  confetti.SetActive(false);
  return confetti;
}

}  // namespace scenes
