#include "services/internal/AnalyticsNames.h"

std::string NameOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::MREC:
      return "MREC";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::AppOpen:
      return "AppOpen";
    case AdFormat::NativeAd:
      return "NativeAd";
  }
  // A format cast from 9 comes out as "9". The switch has no default, so compilers that check enum
  // switches can warn when a new enumerator lacks a name.
  return std::to_string(static_cast<int>(format));
}

std::string NameOf(AnalyticsType type) {
  switch (type) {
    case AnalyticsType::Extras:
      return "Extras";
    case AnalyticsType::GameData:
      return "GameData";
    case AnalyticsType::AdsData:
      return "AdsData";
  }
  return std::to_string(static_cast<int>(type));
}

std::string NameOf(AdPlacements placement) {
  switch (placement) {
    case AdPlacements::LevelComplete:
      return "LevelComplete";
    case AdPlacements::LevelFail:
      return "LevelFail";
    case AdPlacements::NextLevel:
      return "NextLevel";
    case AdPlacements::LevelRestart:
      return "LevelRestart";
    case AdPlacements::PauseGame:
      return "PauseGame";
    case AdPlacements::LevelSelection:
      return "LevelSelection";
  }
  // Reached by 0, which gives "0", since the named placements start at 1.
  return std::to_string(static_cast<int>(placement));
}
