#pragma once

// Where in the game an ad was shown; spelled into event names. 0 has no name.
enum class AdPlacements {
  LevelComplete = 1,
  LevelFail = 2,
  NextLevel = 3,
  LevelRestart = 4,
  PauseGame = 5,
  LevelSelection = 6
};
