#include "platform/analytics/UploadBatch.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string EncodeBatch(const OutboxBatch& batch) {
  nlohmann::json events = nlohmann::json::array();
  for (const auto& event : batch.events) {
    // The outbox wrote each body from a JSON value; a row damaged on disk goes as text.
    nlohmann::json body = nlohmann::json::parse(event->body, nullptr, false);
    if (body.is_discarded()) body = event->body;
    events.push_back({{"id", event->id},
                      {"service", event->service},
                      {"name", event->name},
                      {"body", std::move(body)}});
  }
  const nlohmann::json document = {{"dropped", batch.dropped}, {"events", std::move(events)}};
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
