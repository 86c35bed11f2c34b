/*
 * Stores each event and then traces it; storing does not depend on a trace being active.
 */
#include "platform/sdk/RecordingAnalytics.h"

#include "platform/core/Trace.h"

namespace engine {

void RecordingAnalytics::Deliver(const AnalyticsEvent& event) {
  events_.push_back(event);
  TraceRecord(event);
}

void RecordingAnalytics::TraceRecord(const AnalyticsEvent& event) {
  if (!Trace::Active()) return;
  nlohmann::ordered_json record{{"sdk", event.sdk}, {"event", event.event}};
  // Members are written last, so one named "sdk" or "event" would replace the value set above.
  for (const auto& [name, value] : event.members.items()) record[name] = value;
  Trace::Emit("analytics", std::move(record));
}

}  // namespace engine
