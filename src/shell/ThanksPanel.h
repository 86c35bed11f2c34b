#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Animator.h"

// The thank-you panel that ends every rating. The heart animation (authored switched off) starts
// a second after the panel shows, on the unscaled clock.
class ThanksPanel : public engine::Component {
 public:
  engine::Ref<engine::Animator> heartAnim;
  engine::Ref<engine::GameObject> panel;

  static constexpr float HeartDelay = 1;  // seconds

  void ShowThanksPanel();
  void CloseThanksPanel();
};
