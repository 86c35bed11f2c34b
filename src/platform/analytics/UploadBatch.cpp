#include "platform/analytics/internal/UploadBatch.h"

#include <nlohmann/json.hpp>

#include "platform/analytics/internal/OutboxBody.h"

namespace engine {

std::string EncodeBatch(const OutboxBatch& batch) {
  nlohmann::json events = nlohmann::json::array();
  std::uint64_t dropped = batch.dropped;
  for (const auto& event : batch.events) {
    // The outbox checked every body when it was recorded or read back; one that breaks the
    // limits all the same is left out and counted as dropped. Its row goes with the batch's
    // delivery, as the count does.
    std::optional<nlohmann::json> body = ParseBody(event->body);
    if (!body) {
      ++dropped;
      continue;
    }
    events.push_back({{"id", event->id},
                      {"service", event->service},
                      {"name", event->name},
                      {"body", std::move(*body)}});
  }
  const nlohmann::json document = {{"dropped", dropped}, {"events", std::move(events)}};
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
