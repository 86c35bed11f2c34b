#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Tavro::Pathlet {

// Gives the image on its object the theme's colour: at once whenever it becomes active, through
// the cross-fade on a theme change.
class ImageColorHandler : public engine::Component {
 public:
  engine::Color darkModeColor, lightModeColor;

  void ModeChanged(bool isDarkMode);
  engine::Routine SwitchSprite(engine::Color targetColor);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::CanvasGroup> _canvasGroup;  // added in Awake, kept for the object's life
};

}  // namespace Tavro::Pathlet
