#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The game's view of the current runtime's key-value store.
class PlayerPrefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // The store file was damaged at start-up and holds only the values recovered from it.
  static bool RecoveredFromDamage();
};

}  // namespace engine
