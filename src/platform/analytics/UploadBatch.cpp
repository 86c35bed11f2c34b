#include "platform/analytics/UploadBatch.h"

#include <zlib.h>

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

std::optional<std::string> Gzip(std::string_view bytes) {
  z_stream stream{};
  // 15 + 16: the largest window, with a gzip header and trailer instead of zlib's.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return std::nullopt;
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // The bound fits the whole stream, so one call finishes it.
  const int rc = deflate(&stream, Z_FINISH);
  const uLong written = stream.total_out;
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) return std::nullopt;
  out.resize(written);
  return out;
}

}  // namespace engine
