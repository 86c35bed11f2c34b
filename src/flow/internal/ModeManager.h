#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace Tavro::Pathlet {

// Eases the background-line material and the camera background into the theme. A change that
// comes while one is still easing runs beside it; the later one ends last, so the last asked-for
// theme is what stays.
class ModeManager : public engine::Component {
 public:
  std::shared_ptr<engine::Material> bgLineMaterial;
  engine::Color bgLineColorDarkMode, bgLineColorLightMode;
  engine::Color cameraColorDarkMode, cameraColorLightMode;
  float modeChangeDurationTime = 0.3f;  // seconds
  engine::Ref<engine::Camera> camera;

  void ChangeModeInstantly(bool isDarkMode);
  void SetModeData(bool isDarkMode);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
