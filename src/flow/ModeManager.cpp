#include "flow/internal/ModeManager.h"

#include "flow/PrefsHandler.h"
#include "flow/internal/ThemeTweens.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

void ModeManager::Awake() {
  ChangeModeInstantly(PrefsHandler::GetBool(PrefsHandler::IsDarkMode));
}

void ModeManager::OnEnable() {
  EventManager::onGameModeChange.Subscribe(this, &ModeManager::SetModeData);
}

void ModeManager::OnDisable() {
  EventManager::onGameModeChange.Unsubscribe(this, &ModeManager::SetModeData);
}

void ModeManager::ChangeModeInstantly(bool isDarkMode) {
  // Material and camera are checked separately, so a missing one does not keep the other from
  // changing.
  if (bgLineMaterial)
    bgLineMaterial->color = isDarkMode ? bgLineColorDarkMode : bgLineColorLightMode;
  if (engine::Camera* view = camera.get())
    view->backgroundColor = isDarkMode ? cameraColorDarkMode : cameraColorLightMode;
}

void ModeManager::SetModeData(bool isDarkMode) {
  if (bgLineMaterial)
    ThemeTweens::DOColor(*bgLineMaterial, isDarkMode ? bgLineColorDarkMode : bgLineColorLightMode,
                         modeChangeDurationTime);
  if (engine::Camera* view = camera.get())
    ThemeTweens::DOColor(*view, isDarkMode ? cameraColorDarkMode : cameraColorLightMode,
                         modeChangeDurationTime);
}

}  // namespace Tavro::Pathlet
