#include "platform/analytics/internal/OutboxBody.h"

#include <string>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/core/JsonDocument.h"

namespace engine {
namespace {

bool NestsWithin(const nlohmann::json& value, std::size_t depthLeft) {
  if (!value.is_structured()) return true;
  if (depthLeft == 0) return false;
  for (const nlohmann::json& element : value)
    if (!NestsWithin(element, depthLeft - 1)) return false;
  return true;
}

}  // namespace

bool BodyDepthWithinLimit(const nlohmann::json& value) {
  return NestsWithin(value, MaxJsonDepth);
}

std::optional<nlohmann::json> ParseBody(std::string_view text) {
  std::string problem;
  return ParseJsonDocument(text, JsonLimits{AnalyticsOutbox::MaxBodyBytes, MaxJsonDepth}, problem);
}

}  // namespace engine
