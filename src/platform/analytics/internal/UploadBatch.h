#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/internal/Gzip.h"

namespace engine {

// What one upload carries, as JSON, before compression:
//
//   {"dropped": 3,
//    "events": [{"id": "9f0c...e1-41", "service": "progression", "name": "progression",
//                "body": {...}}, ...]}
//
// `events` are in recording order, at most MaxBatchEvents of them; `id` is unique across installs
// and restarts, and an event sent again keeps it, so the collector keeps the first copy of each
// id. `dropped` counts events the outbox had to let go, full, since the last batch the collector
// took, and the events of this batch whose body breaks the JSON limits (left out of `events`);
// a batch that is sent again carries the same count.
inline constexpr std::size_t MaxBatchEvents = 100;

std::string EncodeBatch(const OutboxBatch& batch);

}  // namespace engine
