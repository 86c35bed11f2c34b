#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Tavro::Pathlet {

// Gives the text on its object the theme's colour, at once, whenever it becomes active and on
// every theme change.
class TextColorHandler : public engine::Component {
 public:
  engine::Color darkModeColor, lightModeColor;

  void ModeChanged(bool isDarkMode);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Text> _text;
};

}  // namespace Tavro::Pathlet
