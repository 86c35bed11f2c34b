#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sdk/HostValue.h"

// A thin client of the maker's host-side preference store. Static: the store object is fetched
// on first use in each app run. Without the host store every call is skipped and GetInt answers
// its default.
class AppPreferences {
 public:
  AppPreferences() = delete;

  static constexpr std::string_view HostClass = "com.harbex.pref.AppPreferences";

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static void SetInt(std::string_view key, std::int32_t value);
  // Makes what was set durable on the host side.
  static void Save();

  // The host store of this app run; null without one.
  static engine::HostRef appPreferences();
};
