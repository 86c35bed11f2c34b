#include "platform/core/Trace.h"

#include <atomic>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
// Records are written on the main thread; the sink is read atomically because services on other
// threads ask whether a trace is on.
std::atomic<TraceSink*> gSink = nullptr;
}  // namespace

void Trace::SetSink(TraceSink* sink) {
  gSink.store(sink);
}
bool Trace::Active() {
  return gSink.load() != nullptr;
}
void Trace::Emit(std::string_view kind) {
  Emit(kind, nlohmann::ordered_json::object());
}
void Trace::Emit(std::string_view kind, nlohmann::ordered_json members) {
  if (TraceSink* sink = gSink.load()) sink->Record(kind, std::move(members));
}

}  // namespace engine
