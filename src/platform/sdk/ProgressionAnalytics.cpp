/*
 * Turns typed progression, ad and design calls into events with JSON members and delivers them
 * under the name "progression". They all pass through Send, which refuses them until Initialize
 * has set the switch kept in Analytics.
 */
#include "platform/sdk/ProgressionAnalytics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/Analytics.h"

namespace engine {
namespace {

void Send(const char* event, nlohmann::ordered_json members) {
  // Nothing is queued: an event sent before Initialize is lost, even when Initialize follows right
  // after.
  if (!Analytics::switches().progressionInitialized) {
    Log::Error(std::string("progression analytics: ") + event +
               " event before the service was initialised; dropped");
    return;
  }
  Analytics::Deliver({"progression", event, std::move(members)});
}

}  // namespace

void ProgressionAnalytics::Initialize() {
  // Only sets the flag, so calling it again changes nothing.
  Analytics::switches().progressionInitialized = true;
}

void ProgressionAnalytics::NewProgressionEvent(ProgressionStatus status,
                                               std::string_view progression) {
  // A started level goes out with "status" as the text "Start", not the number 1.
  Send("progression", {{"status", Name(status)}, {"progression", progression}});
}

void ProgressionAnalytics::NewAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                      std::string_view placement) {
  Send("ad", {{"action", Name(action)},
              {"adType", Name(type)},
              {"adSdk", adSdkName},
              {"placement", placement}});
}

void ProgressionAnalytics::NewDesignEvent(std::string_view eventName) {
  Send("design", {{"name", eventName}});
}

std::string_view ProgressionAnalytics::Name(ProgressionStatus status) {
  // With no default case, compilers can warn when a new status is not handled here.
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    case ProgressionStatus::Undefined:
      break;
  }
  return "Undefined";
}

std::string_view ProgressionAnalytics::Name(AdAction action) {
  switch (action) {
    case AdAction::Show:
      return "Show";
    case AdAction::FailedShow:
      return "FailedShow";
    case AdAction::RewardReceived:
      return "RewardReceived";
  }
  // Reached only by a number outside the enumeration, such as 1 cast to AdAction, since each named
  // action returns above.
  return "Undefined";
}

std::string_view ProgressionAnalytics::Name(AdType type) {
  switch (type) {
    case AdType::RewardedVideo:
      return "RewardedVideo";
    case AdType::Interstitial:
      return "Interstitial";
  }
  return "Undefined";
}

}  // namespace engine
