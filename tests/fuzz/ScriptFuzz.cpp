// The simulator's script reader, fed any bytes as a script.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "frontends/sim/Script.h"
#include "frontends/sim/ScriptCommand.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

constexpr std::string_view ScriptName = "fuzz.sim";

// The bounds that keep a command from running for days or overflowing a frame count: the runner
// relies on them, since a checked command only meets run-time problems.
void CheckBounds(const sim::ScriptCommand& command) {
  for (double value : command.values) Require(std::isfinite(value), "arguments are finite");
  if (command.values.empty()) return;
  const double last = command.values.back();
  switch (command.kind) {
    case sim::CommandKind::Frames:
      Require(last >= 0 && last <= sim::Script::MaxFrames && std::trunc(last) == last,
              "a frame count is whole and within MaxFrames");
      break;
    case sim::CommandKind::Wait:
    case sim::CommandKind::Drag:
    case sim::CommandKind::DragWorld:
    case sim::CommandKind::Stroke:
      Require(last >= 0 && last <= sim::Script::MaxSeconds, "a duration is within MaxSeconds");
      break;
    default:
      break;
  }
}

}  // namespace

int FuzzScript(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Text(data, size);
  const sim::Script script = sim::Script::Parse(text, ScriptName);
  const std::string prefix = std::string(ScriptName) + ":";
  for (const std::string& error : script.errors())
    Require(error.starts_with(prefix), "each error names the script and its line");
  // Lines are counted from 1, and each holds at most one command.
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int previous = 0;
  for (const sim::ScriptCommand& command : script.commands()) {
    Require(command.line > previous && command.line <= lines, "commands keep their line order");
    previous = command.line;
    CheckBounds(command);
  }
  return 0;
}

}  // namespace fuzz
