#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Tavro::Pathlet {

// The level-complete panel. Opening it offers the rate-us prompt at the rate-us level and the
// medium-rectangle ad otherwise, and reveals the next button 1.78 s later (1 s, then 0.78 s),
// never earlier; the next button reloads the scene, whose spawner loads the next drawing.
class LevelComplete : public engine::Component {
 public:
  engine::Ref<engine::Button> nextBtn;     // authored hidden
  engine::Ref<engine::Button> restartBtn;  // not wired by the panel; see RestartButtonClick

  LevelComplete();

  void EnableNextButton();
  void ShowButton();
  void ShowRectBanner();
  void NextButtonClick();
  void RestartButtonClick();
  static void ReloadScene();

  static constexpr float EnableDelay = 1, ShowDelay = 0.78f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
