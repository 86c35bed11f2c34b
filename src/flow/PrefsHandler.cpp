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
  if (PlayerPrefs::GetInt(IsDefaultValuesInitialized, 0) != 0) return;
  // A store recovered from a damaged file may have lost the marker but kept the player's
  // progress: there the defaults only fill what is missing, so level 42 stays level 42.
  const bool onlyMissing = PlayerPrefs::RecoveredFromDamage();
  const auto setDefault = [onlyMissing](std::string_view key, std::int32_t value) {
    if (!onlyMissing || !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
  };
  setDefault(IsDarkMode, 1);
  setDefault(IsSound, 1);
  setDefault(IsHaptics, 1);
  setDefault(CurrentLevel, 0);
  setDefault(CurrentLevelNumber, 1);
  setDefault(CurrentLevelNumberForAd, 1);
  // The marker goes last: until it is written, the next start writes the defaults again.
  PlayerPrefs::SetInt(IsDefaultValuesInitialized, 1);
}

}  // namespace Tavro::Pathlet
