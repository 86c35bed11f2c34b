#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Values several parts of the game share; nothing here is stored across launches.
class Variables {
 public:
  // What a rewarded advertisement pays for. The names reach analytics as text.
  enum class ObjectType : std::int32_t {
    None = 0,
    SkipLevel = 1,
    Hint = 2,
  };

  Variables() = delete;

  static constexpr int TotalLevels = 85;  // level drawings; the spawner wraps after index 84
  static constexpr std::string_view NoAd = "NoAd";        // sub-menu when no rewarded ad can play
  static constexpr std::string_view Loading = "Loading";  // the loading menu
  static constexpr std::string_view BgPlay = "BGPlay";    // background-play audio snapshot

  // Set by the hint and skip buttons, read when the reward is granted; not cleared after paying.
  static inline ObjectType rewardType = ObjectType::None;
  // Seconds of the image cross-fade on a theme change; 0 swaps at once.
  static inline float modeSwitchTime = 0;

  // The enumerator's own name; a value outside the enumeration is named by its number.
  static std::string ObjectTypeName(ObjectType type);
};
