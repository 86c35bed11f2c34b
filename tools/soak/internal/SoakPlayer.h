#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "soak/internal/SoakRecorder.h"
#include "soak/internal/SoakScreen.h"

namespace sim {
class ScriptRunner;
}

namespace soak {

// What the soak set out to do and saw happen, counted by the soak itself; the checks hold it
// against what the game's trace and store say.
struct Played {
  std::int64_t levels = 0;  // levels left for the next one, won or skipped
  std::int64_t wins = 0;    // won by tracing the solution
  std::int64_t fails = 0;   // attempts failed on purpose
  std::int64_t hintsAsked = 0, hintsPaid = 0;
  std::int64_t skipsAsked = 0, skipsPaid = 0;
  std::int64_t noAdPopups = 0;  // a paid aid with no rewarded ad to pay it
  std::int64_t relaunches = 0;
  std::int64_t pauses = 0;  // background, then foreground
  std::int64_t themeToggles = 0;
  std::int64_t adSettingChanges = 0;
  std::int64_t closedAds = 0;     // interstitials, app-open ads and consent forms closed
  std::int64_t panelsClosed = 0;  // tutorial, rate-us, thank-you, idle and settings panels
};

// Plays the app level after level, one simulator command at a time, each picked from what the
// last one left on the screen and from the soak's own seeded generator, so that the same seed
// plays the same game. A command that cannot be carried out, a level that does not go as
// planned or a screen the soak cannot get past stops it, with the reason in stopped().
class SoakPlayer {
 public:
  SoakPlayer(sim::ScriptRunner& runner, const SoakRecorder& recorder, std::uint32_t seed);

  // Launches the app on a fresh install and gets to the first level.
  bool Start();
  // Plays the level on the screen and gets to the next one.
  bool PlayLevel();

  const Played& played() const { return played_; }
  const std::string& stopped() const { return stopped_; }
  // The first level at which the stored counters disagreed with the levels played; empty if none.
  const std::string& counterMismatch() const { return counterMismatch_; }

 private:
  enum class Goal { Playable, NextLevel };
  enum class Reaction { Nothing, Done, Failed };  // whether a command was needed, and ran

  bool Run(std::string_view line);
  bool Stop(std::string why);
  bool Chance(double probability);
  int Between(int low, int high);

  // Between levels and within one.
  bool Interlude();
  bool Relaunch();
  bool Pause();
  bool ToggleAdSetting();
  bool ToggleTheme();
  void CheckCounters();

  // Ways through a level.
  bool Win();
  bool FailOnce();
  // A click on the hint or skip button and the rewarded ad it asks for; whether it paid.
  std::optional<bool> PaidAid(std::string_view button);

  // Reacts to what is up until the goal is reached: NextLevel waits for a new level too.
  bool Settle(Goal goal);
  // Runs the command that deals with what is up on the screen, if anything is.
  Reaction React(const SoakScreen& screen);
  static bool Playable(const SoakScreen& screen);

  sim::ScriptRunner& runner_;
  const SoakRecorder& recorder_;
  std::mt19937 random_;
  Played played_;
  std::string stopped_;
  std::string counterMismatch_;
  std::int64_t loadsAtLevelStart_ = 0;  // gameplay scene loads when this level began
  int levelsToRelaunch_ = 0;
  std::uint32_t adSettingsOff_ = 0;  // one bit per setting that is now nofill
};

}  // namespace soak
