#pragma once

#include <cstddef>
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
  // A script is held whole while it is checked, so it is read through a bounded read: 8 MiB is
  // far beyond any script written or generated for the game (an hour of `move` lines at 60
  // frames a second is about 3 MB), and a line of over 1 MiB is refused without being split.
  static constexpr std::size_t MaxBytes = std::size_t{8} << 20;
  static constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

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
