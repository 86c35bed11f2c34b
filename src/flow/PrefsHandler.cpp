#include "flow/PrefsHandler.h"

#include "platform/core/PlayerPrefs.h"

namespace Tavro::Pathlet {

void PrefsHandler::SetBool(std::string_view key, bool value) {
  engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PrefsHandler::GetBool(std::string_view key) {
  return engine::PlayerPrefs::GetInt(key, 0) != 0;
}

void PrefsHandler::DefaultValuesInitialize() {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt(IsDefaultValuesInitialized, 0) != 0) return;
  PlayerPrefs::SetInt(IsDarkMode, 1);
  PlayerPrefs::SetInt(IsSound, 1);
  PlayerPrefs::SetInt(IsHaptics, 1);
  PlayerPrefs::SetInt(CurrentLevel, 0);
  PlayerPrefs::SetInt(CurrentLevelNumber, 1);
  PlayerPrefs::SetInt(CurrentLevelNumberForAd, 1);
  // The marker goes last: until it is written, the next start writes the defaults again.
  PlayerPrefs::SetInt(IsDefaultValuesInitialized, 1);
}

}  // namespace Tavro::Pathlet
