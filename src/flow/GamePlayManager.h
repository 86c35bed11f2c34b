#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace Tavro::Pathlet {

// Colours the gameplay scene's camera and the four shared segment materials for the theme, at
// once. The materials are shared assets, so segments made later in the run match as well.
class GamePlayManager : public engine::Component {
 public:
  engine::Color lightThemeColor, darkThemeColor;  // camera background
  engine::Color lightBgLineColor, darkBgLineColor;
  engine::Color lightDrawingColor, darkDrawingColor;
  engine::Color lightCompletedColor, darkCompletedColor;
  engine::Color lightFailColor, darkFailColor;
  std::shared_ptr<engine::Material> lineBgMaterial;     // untraced background lines
  std::shared_ptr<engine::Material> drawingMaterial;    // segments being filled
  std::shared_ptr<engine::Material> completedMaterial;  // every segment of a finished level
  std::shared_ptr<engine::Material> failMaterial;       // segments after a failed attempt
  engine::Ref<engine::Camera> mainCamera;

  void SwitchMode(bool isDarkMode);
  void SetDarkMode();
  void SetLightMode();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(engine::Color camera, engine::Color bgLine, engine::Color drawing,
             engine::Color completed, engine::Color fail);
};

}  // namespace Tavro::Pathlet
