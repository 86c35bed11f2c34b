/*
 * Builds three modal prompts on the given canvas, all hidden at first: a thank-you card, a rating
 * card and an idle pop-up. ModalCard returns the card, but its parent is the panel that gets
 * switched on and off. The thank-you and idle controllers sit on separate active objects, while
 * the rating handler sits on its own panel. The rating panel is reached in steps, from the caller
 * to the invoker to the panel.
 */
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameplayParts.h"
#include "scenes/Themed.h"
#include "scenes/UiBuild.h"
#include "shell/IdlePopupManager.h"
#include "shell/RateUsHandler.h"
#include "shell/RateUsInvoker.h"
#include "shell/RatingCaller.h"
#include "shell/ReviewManger.h"
#include "shell/ThanksPanel.h"

namespace scenes {
namespace {

using Kelro::Brambleton::IdlePopupManager;
using Kelro::Brambleton::_Scripts::Components::RatingCaller;

constexpr int StarCount = 5;

// Returns the controller rather than the panel, because the rating handler is given the
// controller.
ThanksPanel& BuildThanks(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& card = ModalCard(runtime, canvas, "thanksPanel", {800, 720});
  engine::GameObject& panel = *card.parent();
  engine::Text& title = ThemedLabel(runtime, card, "Title", "Thank you!", 84);
  PlaceAt(title.gameObject(), {0.5f, 0.8f}, {700, 130});
  engine::Text& heart = ThemedLabel(runtime, card, "Heart", "♥", 200, &Palette::fail);
  PlaceAt(heart.gameObject(), {0.5f, 0.48f}, {260, 260});
  auto& beat = heart.gameObject().AddComponent<engine::Animator>();
  beat.amplitude = 0.12f;
  beat.period = 0.6f;
  beat.SetEnabled(false);  // the panel plays it a second after it opens
  engine::Button& close = ThemedButton(runtime, card, "thanksCloseBtn", "OK", 56);
  PlaceAt(close.gameObject(), {0.5f, 0.14f}, {360, 130});
  panel.SetActive(false);

  // On an object of its own that stays active, so it can open its panel.
  auto& thanks = runtime.CreateObject("ThanksPanel", &canvas).AddComponent<ThanksPanel>();
  thanks.panel = &panel;
  thanks.heartAnim = &beat;
  close.AddListener(&thanks, &ThanksPanel::CloseThanksPanel);
  return thanks;
}

// Five star buttons, each with the filled star the rating lights over it.
void BuildStars(engine::Runtime& runtime, engine::GameObject& card, RateUsHandler& handler) {
  // The buttons are named "star1" to "star5", while i runs from 0 to 4.
  for (int i = 0; i < StarCount; ++i) {
    const std::string name = "star" + std::to_string(i + 1);
    engine::Button& star =
        ThemedButton(runtime, card, name, "☆", 110, &Palette::panel, &Palette::accent);
    // Offsets run -300, -150, 0, 150, 300, so buttons 140 wide stand 10 apart. The 2 is the middle
    // index of five stars and has to change along with StarCount.
    PlaceAt(star.gameObject(), {0.5f, 0.5f}, {140, 140}, {(i - 2) * 150.f, 20});
    engine::GameObject& filled =
        ThemedLabel(runtime, star.gameObject(), "Filled", "★", 110, &Palette::accent).gameObject();
    filled.SetActive(false);
    // Added from left to right, so AllStars[0] is the filled face of "star1".
    handler.AllStars.push_back(&filled);
    // The third star gives 3 / 5 = 0.6 and the fifth gives 1. Without the cast the integer
    // division would give 0 for the first four.
    const float share = static_cast<float>(i + 1) / StarCount;
    // The share is captured by value because it belongs to this pass of the loop; the handler is
    // captured by reference and must exist for as long as the button can be pressed.
    star.AddListener([&handler, share] { handler.FillImage(share); });
  }
}

void BuildRateUs(engine::Runtime& runtime, engine::GameObject& canvas, ThanksPanel& thanks) {
  engine::GameObject& card = ModalCard(runtime, canvas, "rateUsPanel", {920, 900});
  engine::GameObject& panel = *card.parent();
  engine::Text& title = ThemedLabel(runtime, card, "Title", "Enjoying Pathlet?", 76);
  PlaceAt(title.gameObject(), {0.5f, 0.84f}, {860, 120});
  engine::Text& body = ThemedLabel(runtime, card, "Body", "Tap a star to rate the game", 44);
  PlaceAt(body.gameObject(), {0.5f, 0.72f}, {860, 80});
  // Added before the stars, since BuildStars appends to its list and binds the buttons to it.
  auto& handler = panel.AddComponent<RateUsHandler>();
  BuildStars(runtime, card, handler);

  engine::Text& hand = ThemedLabel(runtime, card, "Hand", "☝", 110);
  // The offset of 300 puts the hand in the column of the fifth star, below the row.
  PlaceAt(hand.gameObject(), {0.5f, 0.5f}, {140, 140}, {300, -130});
  // Unlike the heart's animator, this one is left enabled, so nothing here has to start it.
  hand.gameObject().AddComponent<engine::Animator>().period = 0.9f;
  engine::Button& later = ThemedButton(runtime, card, "laterBtn", "Later", 52);
  PlaceAt(later.gameObject(), {0.5f, 0.12f}, {360, 120});
  engine::Button& close = ThemedButton(runtime, card, "rateUsCloseBtn", "✕", 64);
  // Anchored to the card's top right corner and moved 80 inward on both axes.
  PlaceAt(close.gameObject(), {1, 1}, {120, 120}, {-80, -80});

  // The review flow runs on an object outside the panel, which closes a second after a rating.
  engine::GameObject& review = runtime.CreateObject("ReviewManager", &canvas);
  review.AddComponent<ReviewManger>();
  // The handler is given this object itself, not the component, and it stays inactive until
  // something activates it.
  review.SetActive(false);

  handler.Hand = &hand.gameObject();
  handler.reviewManager = &review;
  handler.laterBtn = &later.gameObject();
  handler.thanksPanel = &thanks;
  later.AddListener(&handler, &RateUsHandler::LaterClick);
  close.AddListener(&handler, &RateUsHandler::CloseThis);
  panel.SetActive(false);

  // The level-complete panel opens the invoker, which opens the panel only for a player who
  // has not rated before.
  engine::GameObject& invokerObject = runtime.CreateObject("RateUsInvoker", &canvas);
  invokerObject.AddComponent<RateUsInvoker>().rateUsPanel = &panel;
  invokerObject.SetActive(false);
  // The two fields named rateUsPanel hold different objects: the caller's is the invoker's object,
  // the invoker's is the real panel. Giving the caller the panel directly would skip the invoker's
  // check for an earlier rating.
  runtime.CreateObject("RatingCaller", &canvas).AddComponent<RatingCaller>().rateUsPanel =
      &invokerObject;
}

void BuildIdlePopup(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& card = ModalCard(runtime, canvas, "idlePopup", {900, 420});
  engine::GameObject& popup = *card.parent();
  // High up: the medium-rectangle ad shown with it takes the middle of the screen.
  PlaceAt(card, {0.5f, 0.84f}, {900, 420});
  engine::Text& title = ThemedLabel(runtime, card, "Title", "Still there?", 76);
  PlaceAt(title.gameObject(), {0.5f, 0.74f}, {820, 120});
  engine::Button& close = ThemedButton(runtime, card, "idleCloseBtn", "Keep playing", 52,
                                       &Palette::accent, &Palette::background);
  PlaceAt(close.gameObject(), {0.5f, 0.28f}, {520, 140});
  popup.SetActive(false);
  // Kept outside the pop-up, on an object that stays active while the pop-up is hidden.
  auto& idle = runtime.CreateObject("IdlePopupManager", &canvas).AddComponent<IdlePopupManager>();
  idle.idlePopup = &popup;
  close.AddListener(&idle, &IdlePopupManager::CloseIdlePopUp);
}

}  // namespace

void BuildPrompts(engine::Runtime& runtime, engine::GameObject& canvas) {
  // Comes first because BuildRateUs needs the controller it returns.
  ThanksPanel& thanks = BuildThanks(runtime, canvas);
  BuildRateUs(runtime, canvas, thanks);
  BuildIdlePopup(runtime, canvas);
}

}  // namespace scenes
