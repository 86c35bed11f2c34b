#include <string>

#include "frontends/sim/ScriptRunner.h"
#include "platform/core/Trace.h"

namespace sim {

// Read by the same parser as a whole script, so a driver can run nothing a script could not.
std::optional<std::string> ScriptRunner::RunLine(std::string_view line) {
  const Script script = Script::Parse(line, "command");
  if (!script.ok()) {
    failure_ = script.errors().front();
  } else if (script.commands().size() != 1) {
    failure_ = "command: one command a call, got " + std::to_string(script.commands().size());
  } else {
    const ScriptCommand& command = script.commands().front();
    Outcome outcome = Execute(command);
    if (!outcome) return std::nullopt;
    failure_ = command.name + ": " + *outcome;
  }
  engine::Trace::Emit("error", {{"text", failure_}});
  return failure_;
}

}  // namespace sim
