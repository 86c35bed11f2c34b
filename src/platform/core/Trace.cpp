#include "platform/core/Trace.h"

namespace engine {
namespace {
TraceSink* gSink = nullptr;
}

void Trace::SetSink(TraceSink* sink) {
  gSink = sink;
}
bool Trace::Active() {
  return gSink != nullptr;
}
void Trace::Emit(std::string_view kind, nlohmann::ordered_json members) {
  if (gSink) gSink->Record(kind, std::move(members));
}

}  // namespace engine
