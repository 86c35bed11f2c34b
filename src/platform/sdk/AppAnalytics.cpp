/*
 * Turns app-analytics calls into events for Analytics, through one Send that checks the collection
 * switch. Events sent while collection is off are lost for good; nothing is held back for later.
 */
#include "platform/sdk/AppAnalytics.h"

#include <string>

#include "platform/sdk/Analytics.h"

namespace engine {

namespace {

// With collection switched off the service drops what it is given, as its SDK does.
void Send(std::string event, nlohmann::ordered_json members) {
  if (Analytics::switches().appCollectionEnabled)
    Analytics::Deliver({"app", std::move(event), std::move(members)});
}

}  // namespace

void AppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  Analytics::switches().appCollectionEnabled = enabled;
}

void AppAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  Send("user-property", {{"name", name}, {"value", value}});
}

void AppAnalytics::LogEvent(std::string_view name) {
  Send(std::string(name), nlohmann::ordered_json::object());
}

void AppAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  // No parameters means no "params" member at all, not an empty one.
  if (parameters.empty()) return LogEvent(name);
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Each value keeps its own type in the JSON: text, double or integer. A name given twice keeps
  // its first place and takes the last value.
  for (const Parameter& p : parameters)
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  Send(std::string(name), {{"params", std::move(params)}});
}

}  // namespace engine
