#include "frontends/sim/internal/TraceWriter.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"

namespace sim {
namespace {

void AppendJson(std::string& out, const nlohmann::ordered_json& value) {
  // Text from outside (log lines, file names) may not be UTF-8; a trace line must never throw.
  out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void TraceWriter::Record(std::string_view kind, nlohmann::ordered_json members) {
  std::int64_t frame = 0;
  double time = 0;
  if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull()) {
    const engine::Runtime::TimeState& clock = runtime->timeState();
    // The clock's count is one past the frame being run: 13 gives f 12, and 0, before the first
    // frame, is held at 0.
    frame = std::max<std::int64_t>(0, clock.frame - 1);
    time = clock.time;
  }
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "{\"f\":%lld,\"t\":%.3f,\"k\":", static_cast<long long>(frame),
                time);

  std::lock_guard lock(mutex_);
  line_.assign(stamp);
  AppendJson(line_, nlohmann::ordered_json(std::string(kind)));
  // An object's members are spliced in beside the stamp; other values go under "value", and null
  // adds nothing.
  if (members.is_object()) {
    for (const auto& [key, value] : members.items()) {
      line_ += ',';
      AppendJson(line_, nlohmann::ordered_json(key));
      line_ += ':';
      AppendJson(line_, value);
    }
  } else if (!members.is_null()) {
    line_ += ",\"value\":";
    AppendJson(line_, members);
  }
  line_ += "}\n";
  out_->write(line_.data(), static_cast<std::streamsize>(line_.size()));
  ++records_;
}

void TraceWriter::Flush() {
  std::lock_guard lock(mutex_);
  out_->flush();
}

}  // namespace sim
