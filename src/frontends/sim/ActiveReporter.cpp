#include "frontends/sim/internal/ActiveReporter.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

namespace sim {

void ActiveReporter::Report(std::string_view objectName, bool active) {
  if (!engine::Trace::Active()) return;
  engine::Trace::Emit("active", {{"object", std::string(objectName)}, {"active", active}});
}

void ActiveReporter::OnEnable() {
  Report(gameObject().name(), true);
}

void ActiveReporter::OnDisable() {
  Report(gameObject().name(), false);
}

}  // namespace sim
