#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/adnetworks/internal/AdFormat.h"

namespace engine {

// The "ad" records of the trace: {"sdk", "op", "unit", "format", then the call's own members}.
// Main thread only, as the trace is; a network's report back is recorded by a main-thread step
// due just before its answer (AdsCore::Report).
void TraceAd(std::string_view sdk, std::string_view op, std::string_view unit,
             nlohmann::ordered_json members = nlohmann::ordered_json::object());
void TraceAd(std::string_view sdk, std::string_view op, std::string_view unit, AdFormat format,
             nlohmann::ordered_json members = nlohmann::ordered_json::object());
// The consent service's records: {"sdk":"consent","op":...}.
void TraceConsent(std::string_view op);

}  // namespace engine
