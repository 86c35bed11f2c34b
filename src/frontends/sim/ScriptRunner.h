#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/sim/AppProcess.h"
#include "frontends/sim/Script.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class SplineComputer;
}

namespace sim {

// Carries out a checked script on the game, one command after another. A command that cannot
// be carried out writes an "error" record and ends the run.
class ScriptRunner {
 public:
  // Relative level-file paths are read from scriptDirectory.
  ScriptRunner(AppProcess::Config config, std::filesystem::path scriptDirectory);
  ~ScriptRunner();

  // 0 when every command ran, 1 when one could not be carried out.
  int Run(const Script& script);
  // Checks and runs one command line on the game as it stands, for a driver that picks each
  // command from what the last one left on the screen. None when it ran, else why not: a line
  // that does not read as one command, or a command that could not be carried out (also
  // written as an "error" record, as Run writes it).
  std::optional<std::string> RunLine(std::string_view line);
  // "line 12: stroke: no level is loaded" after a failed run.
  const std::string& failure() const { return failure_; }
  std::int64_t framesRun() const;

 private:
  using Outcome = std::optional<std::string>;  // none: done; else why it could not be done

  Outcome Execute(const ScriptCommand& command);
  Outcome LoadLevel(std::optional<int> number, const std::string& path);
  Outcome Launch(bool relaunch);
  Outcome Wait(double seconds);
  Outcome Pointer(const ScriptCommand& command);
  Outcome Drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  Outcome Stroke(int segment, bool fromStart, double seconds);
  Outcome TraceSolution(double speed);
  Outcome SetPref(const std::string& key, int value);
  Outcome RemoteConfig(const std::string& what);
  Outcome Click(const std::string& name);
  Outcome Ads(const std::vector<std::string>& settings);
  Outcome Ad(const std::string& what);
  Outcome Consent(const std::string& word);
  Outcome Review(const std::string& word);

  Outcome NeedRunning() const;
  // A script point as screen pixels: world points through the level's camera.
  Outcome Screen(const ScriptCommand& command, size_t first, bool world, engine::Vec2& out) const;
  std::optional<engine::Vec2> ScreenOf(engine::Vec3 world) const;
  // Moves the pointer along a spline between two fractions, one step a frame.
  Outcome Follow(const engine::Ref<engine::SplineComputer>& spline, double from, double to,
                 std::int64_t steps);
  static bool IsWorldPoint(CommandKind kind);
  std::int64_t StepsFor(double seconds) const;
  void StartProcess();

  AppProcess::Config config_;
  std::filesystem::path scriptDirectory_;
  std::unique_ptr<AppProcess> process_;
  std::int64_t framesBefore_ = 0;  // frames run by processes that have ended
  std::string failure_;
};

}  // namespace sim
