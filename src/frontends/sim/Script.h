#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontends/sim/ScriptCommand.h"

namespace sim {

// A whole script, read and checked before anything runs: one bad line means nothing runs.
class Script {
 public:
  // Bounds that keep one command from running for days or overflowing a frame count.
  static constexpr double MaxFrames = 100'000'000;
  static constexpr double MaxSeconds = 1'000'000;
  static constexpr double MaxCoordinate = 1e9;

  // sourceName prefixes each error: "levels.sim:12: ...".
  static Script Parse(std::string_view text, std::string_view sourceName);

  bool ok() const { return errors_.empty(); }
  const std::vector<ScriptCommand>& commands() const { return commands_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::vector<ScriptCommand> commands_;
  std::vector<std::string> errors_;
};

}  // namespace sim
