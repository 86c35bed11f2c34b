#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "shell/ThanksPanel.h"

// The rate-us panel: the star buttons call FillImage with the fraction of five stars they stand
// for (0.2 a star). Four or five stars store the rating and hand over to the in-app review;
// every rating closes the panel a second later and shows the thank-you panel. The later button
// only appears two seconds after the panel opens, whatever the game's time scale.
class RateUsHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Hand;                   // hidden once a star is chosen
  std::vector<engine::Ref<engine::GameObject>> AllStars;  // the filled stars, first star first
  engine::Ref<engine::GameObject> reviewManager;          // activating it starts the review flow
  engine::Ref<engine::GameObject> laterBtn;
  engine::Ref<ThanksPanel> thanksPanel;

  static constexpr float LaterButtonDelay = 2, CloseDelay = 1;  // seconds
  static constexpr float ReviewThreshold = 0.8f;                // four stars

  RateUsHandler();

  void FillImage(float fillAmount);
  void RateUs();
  void LaterClick();
  void CloseThis();
  void ClosePanel();

 protected:
  void OnEnable() override;

 private:
  // The reveal of the later button from the last opening: a quick reopening must not inherit it.
  engine::Tween _laterReveal;
};
