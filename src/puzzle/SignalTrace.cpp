#include "puzzle/SignalTrace.h"

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"

namespace Tavro::Pathlet {

void TraceSignal(const char* name) {
  if (!engine::Trace::Active()) return;
  engine::Trace::Emit("signal", nlohmann::ordered_json{{"name", name}});
}

void TraceSignal(const char* name, bool payload) {
  if (!engine::Trace::Active()) return;
  nlohmann::ordered_json members{{"name", name}};
  members["payload"] = payload;
  engine::Trace::Emit("signal", std::move(members));
}

}  // namespace Tavro::Pathlet
