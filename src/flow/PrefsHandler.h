#pragma once

#include <cstdint>
#include <string_view>

namespace Tavro::Pathlet {

// The vocabulary of the key-value store. Every stored value is a 32-bit integer and a key never
// written reads 0; a flag is stored as 1 or 0 and reads true when non-zero.
class PrefsHandler {
 public:
  PrefsHandler() = delete;

  // Progress. CurrentLevel is the 0-based drawing index to load next and holds 85 between
  // finishing the last drawing and the next spawn; CurrentLevelNumber is the 1-based number
  // shown to the player and never wraps.
  static constexpr std::string_view CurrentLevel = "currentLevel",
                                    CurrentLevelNumber = "CurrentLevelNumber",
                                    CurrentLevelNumberForAd = "CurrentLevelNumberForAd";
  // The player's settings.
  static constexpr std::string_view IsSound = "IsSound", IsHaptics = "IsHaptics",
                                    IsDarkMode = "IsDarkMode";
  // Set once the player has switched the theme: from then on the theme is the player's.
  static constexpr std::string_view IsModeChosen = "IsModeChosen";
  // Counts as rated only when it holds exactly 1.
  static constexpr std::string_view HasRatedBefore = "HasRatedBefore";
  // One-time steps of an installation's life.
  static constexpr std::string_view IsModeInitialized = "IsModeInitialized",
                                    IsDefaultValuesInitialized = "IsDefaultValuesInitialized",
                                    IsAlreadyLaunched = "IsAlreadyLaunched",
                                    IsFirstTimeLoading = "IsFirstTimeLoading",
                                    FirstAdWatched = "FirstAdWatched",
                                    GameInitialized = "GameInitialized";

  // The value after a progress counter's step: the largest 32-bit value stays where it is, so a
  // counter never wraps to a negative level and no step overflows.
  static std::int32_t NextCount(std::int32_t value);

  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key);

  // Writes the first-run values once per installation; later launches keep what the player
  // left. After a damaged store file was recovered, only the keys it lost are filled in.
  static void DefaultValuesInitialize();
};

}  // namespace Tavro::Pathlet
