#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/internal/GameplayParts.h"
#include "scenes/internal/ScreenLayout.h"
#include "scenes/internal/Themed.h"
#include "scenes/internal/UiBuild.h"
#include "shell/IdlePopupManager.h"
#include "shell/RateUsHandler.h"
#include "shell/RateUsInvoker.h"
#include "shell/RatingCaller.h"
#include "shell/RectBannerSpot.h"
#include "shell/ReviewManger.h"
#include "shell/ThanksPanel.h"

namespace scenes {
namespace {

using Kelro::Brambleton::IdlePopupManager;
using Kelro::Brambleton::_Scripts::Components::RatingCaller;

constexpr int StarCount = 5;

// The level-complete panel's prompts stand in its foot, under the finished drawing.
engine::GameObject& FootCard(engine::Runtime& runtime, engine::GameObject& canvas,
                             std::string name) {
  const engine::Vec2 size{PromptCardWidth, PromptCardHeight};
  engine::GameObject& card = ModalCard(runtime, canvas, std::move(name), size);
  PlaceAt(card, {0.5f, 0}, size, {0, PromptCardBottom + PromptCardHeight / 2});
  return card;
}

// A card's rows, from its top: a title row, a middle row and a row of buttons, each a target
// tall, with a gap between them.
constexpr float RowGap = 40;
float RowFromTop(int row) {
  return -(20 + MinTarget / 2 + static_cast<float>(row) * (MinTarget + RowGap));
}

ThanksPanel& BuildThanks(engine::Runtime& runtime, engine::GameObject& canvas) {
  engine::GameObject& card = FootCard(runtime, canvas, "thanksPanel");
  engine::GameObject& panel = *card.parent();
  engine::Text& title = ThemedLabel(runtime, card, "Title", "Thank you!", 84);
  PlaceAt(title.gameObject(), {0.5f, 1}, {800, 130}, {0, RowFromTop(0)});
  engine::Text& heart = ThemedLabel(runtime, card, "Heart", "♥", 140, &Palette::fail);
  PlaceAt(heart.gameObject(), {0.5f, 1}, {200, MinTarget}, {0, RowFromTop(1)});
  auto& beat = heart.gameObject().AddComponent<engine::Animator>();
  beat.amplitude = 0.12f;
  beat.period = 0.6f;
  beat.SetEnabled(false);  // the panel plays it a second after it opens
  engine::Button& close = ThemedButton(runtime, card, "thanksCloseBtn", "OK", 56);
  PlaceAt(close.gameObject(), {0.5f, 1}, {360, MinTarget}, {0, RowFromTop(2)});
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
  for (int i = 0; i < StarCount; ++i) {
    const std::string name = "star" + std::to_string(i + 1);
    engine::Button& star =
        ThemedButton(runtime, card, name, "☆", 110, &Palette::panel, &Palette::accent);
    PlaceAt(star.gameObject(), {0.5f, 1}, {MinTarget, MinTarget},
            {static_cast<float>(i - 2) * (MinTarget + TargetGap), RowFromTop(1)});
    engine::GameObject& filled =
        ThemedLabel(runtime, star.gameObject(), "Filled", "★", 110, &Palette::accent).gameObject();
    filled.SetActive(false);
    handler.AllStars.push_back(&filled);
    const float share = static_cast<float>(i + 1) / StarCount;
    star.AddListener([&handler, share] { handler.FillImage(share); });
  }
}

void BuildRateUs(engine::Runtime& runtime, engine::GameObject& canvas, ThanksPanel& thanks) {
  engine::GameObject& card = FootCard(runtime, canvas, "rateUsPanel");
  engine::GameObject& panel = *card.parent();
  // Left of the close button in the top row.
  engine::Text& title = ThemedLabel(runtime, card, "Title", "Enjoying Pathlet?", 72);
  PlaceAt(title.gameObject(), {0.5f, 1}, {760, 130}, {-(MinTarget + TargetGap) / 2, RowFromTop(0)});
  auto& handler = panel.AddComponent<RateUsHandler>();
  BuildStars(runtime, card, handler);

  // Pointing up at the fifth star from under it, beside the later button.
  engine::Text& hand = ThemedLabel(runtime, card, "Hand", "☝", 110);
  PlaceAt(hand.gameObject(), {0.5f, 1}, {140, 140}, {2 * (MinTarget + TargetGap), RowFromTop(2)});
  hand.gameObject().AddComponent<engine::Animator>().period = 0.9f;
  engine::Button& later = ThemedButton(runtime, card, "laterBtn", "Later", 56);
  PlaceAt(later.gameObject(), {0.5f, 1}, {400, MinTarget}, {0, RowFromTop(2)});
  engine::Button& close = ThemedButton(runtime, card, "rateUsCloseBtn", "✕", 64);
  PlaceAt(close.gameObject(), {1, 1}, {MinTarget, MinTarget},
          {-(20 + MinTarget / 2), RowFromTop(0)});

  // The review flow runs on an object outside the panel, which closes a second after a rating.
  engine::GameObject& review = runtime.CreateObject("ReviewManager", &canvas);
  review.AddComponent<ReviewManger>();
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
  runtime.CreateObject("RatingCaller", &canvas).AddComponent<RatingCaller>().rateUsPanel =
      &invokerObject;
}

void BuildIdlePopup(engine::Runtime& runtime, engine::GameObject& canvas) {
  // High up, under the top bar: the medium rectangle shown with it goes under the card.
  constexpr engine::Vec2 Size{900, 20 + MinTarget + RowGap + MinTarget + 30};
  engine::GameObject& card = ModalCard(runtime, canvas, "idlePopup", Size);
  engine::GameObject& popup = *card.parent();
  PlaceAt(card, {0.5f, 1}, Size, {0, -(TopBarHeight + TargetGap + Size.y / 2)});
  engine::Text& title = ThemedLabel(runtime, card, "Title", "Still there?", 76);
  PlaceAt(title.gameObject(), {0.5f, 1}, {820, 130}, {0, RowFromTop(0)});
  engine::Button& close = ThemedButton(runtime, card, "idleCloseBtn", "Keep playing", 56,
                                       &Palette::accent, &Palette::background);
  PlaceAt(close.gameObject(), {0.5f, 1}, {560, MinTarget}, {0, RowFromTop(1)});
  auto& spot = popup.AddComponent<RectBannerSpot>();
  spot.card = card.GetComponent<engine::RectTransform>();
  // Clear of the paid aids, which stay in sight under the veil.
  if (engine::GameObject* aid = canvas.Find("hud/hintBtn"))
    spot.keepClear = aid->GetComponent<engine::RectTransform>();
  popup.SetActive(false);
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
