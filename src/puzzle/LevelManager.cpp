#include "puzzle/LevelManager.h"

#include <cstdint>

#include "flow/PrefsHandler.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {
void LevelManager::OnEnable() {
  EventManager::onLineComplete.Subscribe(this, &LevelManager::LineCompleted);
  EventManager::onCheckPathProgress.Subscribe(this, &LevelManager::CheckPathProgress);
  EventManager::onSkipLevel.Subscribe(this, &LevelManager::SkipLevel);
}

void LevelManager::OnDisable() {
  EventManager::onLineComplete.Unsubscribe(this, &LevelManager::LineCompleted);
  EventManager::onCheckPathProgress.Unsubscribe(this, &LevelManager::CheckPathProgress);
  EventManager::onSkipLevel.Unsubscribe(this, &LevelManager::SkipLevel);
}

bool LevelManager::IsPathCompleted() const {
  for (const engine::Ref<PathDrawing>& drawing : pathDrawings)
    if (!drawing || !drawing->isDrawingComplete()) return false;
  return true;
}

void LevelManager::LineCompleted() {
  // Sent for false as well: the tracer answers it by testing for a dead end.
  EventManager::InvokePathCompleted(IsPathCompleted());
}

void LevelManager::CheckPathProgress() {
  if (!IsPathCompleted()) EventManager::InvokeLevelFail();
}

void LevelManager::SkipLevel() {
  // Stored before the reload, because the spawned level is chosen from the new value.
  IncreaseLevelNumber();
  RestartTheGame();
}

void LevelManager::IncreaseLevelNumber() {
  // Wrapping past the last drawing is the spawner's job, at the next spawn.
  std::int32_t level = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevel, 0);
  std::int32_t number = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber, 0);
  // The counters never wrap: a stored maximum stays where it is.
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, PrefsHandler::NextCount(level));
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, PrefsHandler::NextCount(number));
}

void LevelManager::RestartTheGame() {
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

}  // namespace Tavro::Pathlet
