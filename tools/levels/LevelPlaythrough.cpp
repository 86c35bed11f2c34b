#include "levels/internal/LevelPlaythrough.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "frontends/sim/SimMain.h"

namespace content {

LevelPlaythrough::Result LevelPlaythrough::Play(const std::filesystem::path& levelFile,
                                                const std::string& file) {
  Result result;
  // An absolute path means the same file whatever folder a relative name would be resolved
  // against.
  const std::string path = std::filesystem::absolute(levelFile).string();
  // The path goes into a one-command-a-line script: a line break would smuggle in commands.
  if (path.find_first_of("\r\n") != std::string::npos) {
    result.problems.push_back({file, "loads", "a file name with a line break cannot be played"});
    return result;
  }
  // The wait lets a late fail (a dead end found after the last snap) show in the trace.
  std::istringstream script("level-file " + path + "\ntrace-solution\nwait 1\n");
  std::ostringstream trace, errors;
  const int status = sim::RunSimulator({"-"}, script, trace, errors);

  std::vector<std::string> logErrors;
  std::string stopped;
  bool shown = false;
  int fails = 0, wins = 0;
  std::istringstream lines(trace.str());
  for (std::string line; std::getline(lines, line);) {
    // With exceptions turned off, a line that is not JSON parses to a discarded value, which is
    // not an object and is skipped below.
    const auto record = nlohmann::json::parse(line, nullptr, false);
    if (!record.is_object()) continue;
    const std::string kind = record.value("k", "");
    if (kind == "log" && record.value("level", "") == "error") {
      logErrors.push_back(record.value("text", ""));
    } else if (kind == "signal") {
      const std::string name = record.value("name", "");
      if (name == "onLevelFail") ++fails;
      // The signal counts as a win when its payload is true; a false or absent payload is ignored.
      if (name == "onPathCompleted" && record.value("payload", false)) ++wins;
    } else if (kind == "error") {
      stopped = record.value("text", "");
    } else if (kind == "active" && record.value("object", "") == "Level") {
      shown = true;
    }
  }

  // The reason is taken from the first logged error, else from the last error record in the trace,
  // else from the error stream. Trailing line breaks are cut because a problem is meant to print
  // as one line.
  if (!shown) {
    // Refused before the level was shown: the loader's own line says why.
    std::string why = !logErrors.empty() ? logErrors.front()
                      : !stopped.empty() ? stopped
                                         : errors.str();
    while (!why.empty() && why.back() == '\n') why.pop_back();
    result.problems.push_back({file, "loads", why.empty() ? "the game cannot load it" : why});
    return result;
  }
  result.loaded = true;
  if (status != 0)
    result.problems.push_back({file, "traced win", "the simulator stopped: " + stopped});
  for (const std::string& e : logErrors)
    result.problems.push_back({file, "traced win", "the game logged an error: " + e});
  if (fails > 0)
    result.problems.push_back(
        {file, "traced win",
         "tracing the solution failed " + std::to_string(fails) + " time(s) (onLevelFail)"});
  // Both no win and a repeated win are reported, and independently of the fails above, so one bad
  // trace can yield several problems.
  if (wins != 1)
    result.problems.push_back({file, "traced win",
                               "tracing the solution completed the drawing " +
                                   std::to_string(wins) + " time(s), not once"});
  return result;
}

}  // namespace content
