#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Tavro::Pathlet {

// The tutorial overlay: shown (with strokes blocked) when the tutorial is asked for, closed by
// its button, which gives the screen back to the HUD and the drawing.
class TutorialHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tutorialParent;
  engine::Ref<engine::Button> closeBtn;
  std::shared_ptr<engine::AudioClip> buttonClickAudio;

  void ShowTutorial(bool isToActivate);
  void CloseTutorial();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
