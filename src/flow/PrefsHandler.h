#pragma once

#include <string_view>

namespace Tavro::Pathlet {

// The vocabulary of the key-value store. Every stored value is a 32-bit integer and a key never
// written reads 0; a flag is stored as 1 or 0 and reads true when non-zero.
class PrefsHandler {
 public:
  PrefsHandler() = delete;

  // 0-based drawing index to load next; holds 85 between finishing the last drawing and the
  // next spawn.
  static constexpr std::string_view CurrentLevel = "currentLevel";
  // 1-based level number shown to the player; never wraps.
  static constexpr std::string_view CurrentLevelNumber = "CurrentLevelNumber";
  static constexpr std::string_view CurrentLevelNumberForAd = "CurrentLevelNumberForAd";
  static constexpr std::string_view IsModeInitialized = "IsModeInitialized";
  static constexpr std::string_view IsDefaultValuesInitialized = "IsDefaultValuesInitialized";
  static constexpr std::string_view IsSound = "IsSound";
  static constexpr std::string_view IsHaptics = "IsHaptics";
  static constexpr std::string_view IsDarkMode = "IsDarkMode";
  // Counts as rated only when it holds exactly 1.
  static constexpr std::string_view HasRatedBefore = "HasRatedBefore";
  static constexpr std::string_view IsAlreadyLaunched = "IsAlreadyLaunched";
  static constexpr std::string_view IsFirstTimeLoading = "IsFirstTimeLoading";
  static constexpr std::string_view FirstAdWatched = "FirstAdWatched";
  static constexpr std::string_view GameInitialized = "GameInitialized";

  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key);

  // Writes the first-run values once per installation; later launches keep what the player
  // left.
  static void DefaultValuesInitialize();
};

}  // namespace Tavro::Pathlet
