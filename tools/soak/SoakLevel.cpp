#include <cstdio>

#include "soak/internal/SoakPlayer.h"

// The ways through a level: a traced win, a failed attempt, the paid aids and the theme.

namespace soak {

bool SoakPlayer::Win() {
  // A stroke can lose its way only to something that opened over the drawing meanwhile; that is
  // dealt with and the solution traced again, a few times at most.
  constexpr int Attempts = 3;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    const std::int64_t before = recorder_.tally().wins;
    if (!Run("trace-solution")) return false;
    if (recorder_.tally().wins > before) {
      ++played_.wins;
      return true;
    }
    if (!Settle(Goal::Playable)) return false;
  }
  return Stop("tracing the solution did not win the level (" + SoakScreen::Look().Describe() + ")");
}

// A press on the drawing and a release where it went down: an attempt that fills nothing.
bool SoakPlayer::FailOnce() {
  const std::optional<engine::Vec3> start = SoakScreen::SolutionStart();
  if (!start) return Stop("the level shows no drawing to press on");
  char press[96];
  std::snprintf(press, sizeof press, "pressw %.4f %.4f", static_cast<double>(start->x),
                static_cast<double>(start->y));
  const std::int64_t before = recorder_.tally().levelFails;
  if (!Run(press) || !Run("frames 2") || !Run("release") || !Run("frames 1")) return false;
  if (recorder_.tally().levelFails == before)
    return Stop("a press and release on the drawing failed no attempt (no onLevelFail)");
  ++played_.fails;
  // The segments empty themselves 0.3 s after a fail; strokes wait until then.
  return Run("wait 0.5") && Settle(Goal::Playable);
}

std::optional<bool> SoakPlayer::PaidAid(std::string_view button) {
  const bool skip = button == "skipBtn";
  if (!SoakScreen::Look().Clickable(button)) return false;  // not offered at the moment
  const Tally before = recorder_.tally();
  if (!Run("click " + std::string(button))) return std::nullopt;
  // The ad is on screen a frame after it is asked for; a second is far more than it takes.
  constexpr int Looks = 10;
  for (int look = 0; look < Looks; ++look) {
    const SoakScreen screen = SoakScreen::Look();
    if (screen.Shown("NoAd")) {
      ++played_.noAdPopups;
      if (!Settle(Goal::Playable)) return std::nullopt;  // closes the pop-up
      return false;
    }
    if (screen.Shown("rewarded")) {
      // The reward reaches the game 0.2 s after the ad pays.
      if (!Run("ad watch") || !Run("wait 0.5")) return std::nullopt;
      const Tally after = recorder_.tally();
      if (skip ? after.skips > before.skips : after.hints > before.hints) return true;
      Stop(std::string("a watched rewarded ad paid no ") + (skip ? "skip" : "hint"));
      return std::nullopt;
    }
    if (!Run("frames 6")) return std::nullopt;
  }
  Stop("the " + std::string(button) + " click showed neither a rewarded ad nor the NoAd pop-up (" +
       SoakScreen::Look().Describe() + ")");
  return std::nullopt;
}

// Through the settings panel, where the game has one; the panel is closed by Settle.
bool SoakPlayer::ToggleTheme() {
  if (!SoakScreen::Look().Clickable("settingBtn")) return true;
  if (!Run("click settingBtn")) return false;
  constexpr int Looks = 20;  // the panel may ease in
  for (int look = 0; look < Looks; ++look) {
    if (SoakScreen::Look().Clickable("modeBtn")) {
      ++played_.themeToggles;
      // The cross-fade to the other theme takes about half a second.
      if (!Run("click modeBtn") || !Run("wait 0.6")) return false;
      break;
    }
    if (!Run("frames 6")) return false;
  }
  return Settle(Goal::Playable);
}

}  // namespace soak
