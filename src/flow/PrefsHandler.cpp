#include "flow/PrefsHandler.h"

#include <cstdint>
#include <limits>

#include "platform/core/PlayerPrefs.h"

namespace Tavro::Pathlet {

std::int32_t PrefsHandler::NextCount(std::int32_t value) {
  return value < std::numeric_limits<std::int32_t>::max() ? value + 1 : value;
}

void PrefsHandler::SetBool(std::string_view key, bool value) {
  engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PrefsHandler::GetBool(std::string_view key) {
  return engine::PlayerPrefs::GetInt(key, 0) != 0;
}

void PrefsHandler::DefaultValuesInitialize() {
  using engine::PlayerPrefs;
  // A store recovered from a damaged file may have lost any record, the marker or the player's
  // progress: there the defaults fill only what is missing, whether or not the marker survived,
  // so level 42 stays level 42 and a lost level number is 1 again rather than read as 0. The
  // game never deletes these keys, so in a damaged store a missing one was lost.
  const bool damaged = PlayerPrefs::RecoveredFromDamage();
  if (PlayerPrefs::GetInt(IsDefaultValuesInitialized, 0) != 0 && !damaged) return;
  const auto setDefault = [damaged](std::string_view key, std::int32_t value) {
    if (!damaged || !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
  };
  setDefault(IsDarkMode, 1);
  setDefault(IsSound, 1);
  setDefault(IsHaptics, 1);
  setDefault(CurrentLevel, 0);
  setDefault(CurrentLevelNumber, 1);
  setDefault(CurrentLevelNumberForAd, 1);
  // The marker goes last: until it is written, the next start writes the defaults again.
  if (PlayerPrefs::GetInt(IsDefaultValuesInitialized, 0) == 0)
    PlayerPrefs::SetInt(IsDefaultValuesInitialized, 1);
}

}  // namespace Tavro::Pathlet
