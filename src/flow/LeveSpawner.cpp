#include "flow/LeveSpawner.h"

#include "ads/AdsCaller.h"
#include "flow/PrefsHandler.h"
#include "flow/Variables.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

using Status = AnalyticsManager::ProgressionStatus;

void LeveSpawner::Awake() {
  SpawnLevel();
}

void LeveSpawner::OnEnable() {
  EventManager::onPathCompleted.Subscribe(this, &LeveSpawner::IncreaseLevelNumber);
  EventManager::onActivateTutorial.Subscribe(this, &LeveSpawner::SetLevelForTutorial);
  EventManager::onLevelFail.Subscribe(this, &LeveSpawner::LevelFail);
  if (AdsCaller::Instance) AdsCaller::Instance->DestroyRectBanner();
}

void LeveSpawner::OnDisable() {
  EventManager::onPathCompleted.Unsubscribe(this, &LeveSpawner::IncreaseLevelNumber);
  EventManager::onActivateTutorial.Unsubscribe(this, &LeveSpawner::SetLevelForTutorial);
  EventManager::onLevelFail.Unsubscribe(this, &LeveSpawner::LevelFail);
}

void LeveSpawner::SpawnLevel() {
  if (AdsCaller::Instance) AdsCaller::Instance->ShowBanner();
  lvlNumber = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevel);
  const std::int32_t shown = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber);
  // Completion raises the shown number but not this copy, so the copy stays at the level being
  // played until the next button or the next spawn brings it up to date.
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumberForAd, shown);
  // Past the last drawing the game starts again from the first, while the shown number grows.
  // A negative index (a tampered store) starts there too rather than name no drawing.
  if (lvlNumber > Variables::TotalLevels - 1 || lvlNumber < 0) {
    lvlNumber = 0;
    engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, 0);
  }
  // The index counts from 0 and the asset names from 1, so with the default path index 0 loads
  // Levels/1.
  currentSpawnedLevel =
      engine::Resources::Instantiate(_levelPath + std::to_string(lvlNumber + 1), nullptr);
  engine::Log::Info("spwaning Level");
  AddGaEvent(Status::Start, shown);
  if (AdsCaller::Instance) AdsCaller::Instance->StartAdTimer();
}

void LeveSpawner::IncreaseLevelNumber(bool isLevelComplete) {
  if (!isLevelComplete) return;
  lvlNumber = PrefsHandler::NextCount(lvlNumber);
  const std::int32_t shown = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber);
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevel, lvlNumber);
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, PrefsHandler::NextCount(shown));
  AddGaEvent(Status::Complete, shown);
}

void LeveSpawner::LevelFail() {
  ++failCount;
  // The count is raised first, so failures 5, 10 and 15 are reported and the first four are not.
  if (failCount % 5 == 0)
    AddGaEvent(Status::Fail, engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber));
}

void LeveSpawner::SetLevelForTutorial(bool isTutorialActivating) {
  engine::Log::Info(std::string("spwaning SetLevelForTutorial: ") +
                    (isTutorialActivating ? "True" : "False"));
  // The level is switched off rather than destroyed, so the same one returns when the tutorial
  // ends.
  if (engine::GameObject* level = currentSpawnedLevel.get())
    level->SetActive(!isTutorialActivating);
}

void LeveSpawner::AddGaEvent(Status status, std::int32_t levelNumber) {
  // The first start sets this flag even when there is no analytics manager to take the event.
  if (status == Status::Start && !PrefsHandler::GetBool(PrefsHandler::GameInitialized))
    PrefsHandler::SetBool(PrefsHandler::GameInitialized, true);
  if (AnalyticsManager::Instance)
    AnalyticsManager::Instance->ProgressionEventSingleMode(status, levelNumber);
}

}  // namespace Tavro::Pathlet
