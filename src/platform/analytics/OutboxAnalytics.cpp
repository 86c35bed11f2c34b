/*
 * Traces each event first, then hands its service, name and members to the AnalyticsDelivery
 * extension of the current runtime.
 */
#include "platform/analytics/OutboxAnalytics.h"

#include "platform/analytics/AnalyticsDelivery.h"
#include "platform/core/Runtime.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace engine {

void OutboxAnalytics::Deliver(const AnalyticsEvent& event) {
  RecordingAnalytics::TraceRecord(event);
  Runtime::Current().Extension<AnalyticsDelivery>().Record(event.sdk, event.event, event.members);
}

}  // namespace engine
