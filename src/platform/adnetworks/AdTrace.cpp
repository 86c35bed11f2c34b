#include "platform/adnetworks/internal/AdTrace.h"

#include <string>

#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"

namespace engine {
namespace {

void Emit(nlohmann::ordered_json record, nlohmann::ordered_json members) {
  MainThread::Check("an ad record");
  for (auto& [name, value] : members.items()) record[name] = std::move(value);
  Trace::Emit("ad", std::move(record));
}

}  // namespace

std::string_view FormatWord(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app-open";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Mrec:
      return "mrec";
  }
  return "";
}

std::string_view MaxFormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::AppOpen:
      return "APPOPEN";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::Mrec:
      return "MREC";
  }
  return "";
}

void TraceAd(std::string_view sdk, std::string_view op, std::string_view unit,
             nlohmann::ordered_json members) {
  if (!Trace::Active()) return;
  Emit({{"sdk", std::string(sdk)}, {"op", std::string(op)}, {"unit", std::string(unit)}},
       std::move(members));
}

void TraceAd(std::string_view sdk, std::string_view op, std::string_view unit, AdFormat format,
             nlohmann::ordered_json members) {
  if (!Trace::Active()) return;
  Emit({{"sdk", std::string(sdk)},
        {"op", std::string(op)},
        {"unit", std::string(unit)},
        {"format", std::string(FormatWord(format))}},
       std::move(members));
}

void TraceConsent(std::string_view op) {
  if (!Trace::Active()) return;
  Emit({{"sdk", "consent"}, {"op", std::string(op)}}, nlohmann::ordered_json::object());
}

}  // namespace engine
