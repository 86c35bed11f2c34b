#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "services/AnalyticsManager.h"

namespace Tavro::Pathlet {

// Picks the drawing of the gameplay scene from the stored counters, spawns it, advances the
// counters on a completion, reports start, completion and every fifth failure, and hides the
// drawing behind the tutorial. The scene is loaded afresh after each completion or skip, so a
// spawner's state lives for one level.
//
// At every spawn it asks the ad facade for the bottom banner first and arms the interstitial
// countdown last; becoming active it takes the medium rectangle away.
class LeveSpawner : public engine::Component {
 public:
  std::string _levelPath = "Levels/";
  std::int32_t lvlNumber = 0;
  engine::Ref<engine::GameObject> currentSpawnedLevel;
  std::int32_t failCount = 0;

  void SpawnLevel();
  void IncreaseLevelNumber(bool isLevelComplete);
  void SetLevelForTutorial(bool isTutorialActivating);
  void LevelFail();
  void AddGaEvent(AnalyticsManager::ProgressionStatus status, std::int32_t levelNumber);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
