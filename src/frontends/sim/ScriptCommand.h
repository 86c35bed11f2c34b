#pragma once

#include <string>
#include <vector>

namespace sim {

enum class CommandKind {
  Level,
  LevelFile,
  Launch,
  Quit,
  Relaunch,
  Background,
  Foreground,
  Frames,
  Wait,
  Press,
  PressWorld,
  Move,
  MoveWorld,
  Release,
  Tap,
  TapWorld,
  Drag,
  DragWorld,
  Stroke,
  TraceSolution,
  Key,
  Click,
  SetPref,
  RemoteConfig,
  Ads,
  Ad,
  Consent,
  Review,
  Dump,
  Layout,
};

// One checked line of a script. Arguments are already validated, so running a command only
// meets run-time problems (no level loaded, a file that cannot be read).
struct ScriptCommand {
  CommandKind kind = CommandKind::Dump;
  int line = 0;                // 1-based line of the script
  std::string name;            // as written: "pressw", "trace-solution"
  std::vector<double> values;  // numeric arguments in order; counts and integers are whole
  // level-file PATH, key NAME, click NAME, set-pref KEY, stroke "from"/"to", remote-config WORD or
  // PATH, consent WORD, review WORD
  std::string text;
  std::vector<std::string> settings;  // ads NAME=VALUE ..., each already checked
};

}  // namespace sim
