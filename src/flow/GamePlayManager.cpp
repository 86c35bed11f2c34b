/*
 * Applies one of two colour sets to the camera and the shared materials. Awake takes the theme
 * from the saved preference, and later changes come through the game-mode signal while the
 * component is enabled. Both paths end in Apply, so a new themed colour needs a light value, a
 * dark value and a parameter there.
 */
#include "flow/GamePlayManager.h"

#include "flow/PrefsHandler.h"
#include "platform/core/PlayerPrefs.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

namespace {

void RecolourShared(const std::shared_ptr<engine::Material>& material, engine::Color color) {
  if (material) material->color = color;
}

}  // namespace

void GamePlayManager::Awake() {
  // A preference never saved reads as 0, which gives the light theme.
  SwitchMode(engine::PlayerPrefs::GetInt(PrefsHandler::IsDarkMode, 0) != 0);
}

void GamePlayManager::OnEnable() {
  EventManager::onGameModeChange.Subscribe(this, &GamePlayManager::SwitchMode);
}

void GamePlayManager::OnDisable() {
  EventManager::onGameModeChange.Unsubscribe(this, &GamePlayManager::SwitchMode);
}

void GamePlayManager::SwitchMode(bool isDarkMode) {
  if (isDarkMode)
    SetDarkMode();
  else
    SetLightMode();
}

void GamePlayManager::SetDarkMode() {
  Apply(darkThemeColor, darkBgLineColor, darkDrawingColor, darkCompletedColor, darkFailColor);
}

void GamePlayManager::SetLightMode() {
  Apply(lightThemeColor, lightBgLineColor, lightDrawingColor, lightCompletedColor, lightFailColor);
}

void GamePlayManager::Apply(engine::Color camera, engine::Color bgLine, engine::Color drawing,
                            engine::Color completed, engine::Color fail) {
  // Targets left unset are skipped one by one, so a missing camera does not stop the materials
  // from being coloured.
  if (engine::Camera* view = mainCamera.get()) view->backgroundColor = camera;
  RecolourShared(lineBgMaterial, bgLine);
  RecolourShared(drawingMaterial, drawing);
  RecolourShared(completedMaterial, completed);
  RecolourShared(failMaterial, fail);
}

}  // namespace Tavro::Pathlet
