#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The app-analytics service that comes with remote configuration: named events with optional
// typed parameters, and user properties.
class AppAnalytics {
 public:
  struct Parameter {
    std::string name;
    std::variant<std::string, double, std::int64_t> value;
  };

  static void SetAnalyticsCollectionEnabled(bool enabled);
  static void SetUserProperty(std::string_view name, std::string_view value);
  static void LogEvent(std::string_view name);
  // The parameters are recorded in the order given.
  static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
};

}  // namespace engine
