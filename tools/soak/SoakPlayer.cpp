#include "soak/internal/SoakPlayer.h"

#include <utility>

#include "flow/PrefsHandler.h"
#include "flow/Variables.h"
#include "frontends/sim/ScriptRunner.h"
#include "platform/core/Runtime.h"

namespace soak {
namespace {

using Tavro::Pathlet::PrefsHandler;

// Levels between two relaunches: often enough to meet a cold start many times a soak, seldom
// enough that most levels start from a scene reload, as most of a player's levels do.
constexpr int FewestLevelsToRelaunch = 50, MostLevelsToRelaunch = 200;

}  // namespace

SoakPlayer::SoakPlayer(sim::ScriptRunner& runner, const SoakRecorder& recorder, std::uint32_t seed)
    : runner_(runner), recorder_(recorder), random_(seed) {
  levelsToRelaunch_ = Between(FewestLevelsToRelaunch, MostLevelsToRelaunch);
}

bool SoakPlayer::Run(std::string_view line) {
  if (std::optional<std::string> failure = runner_.RunLine(line))
    return Stop("'" + std::string(line) + "' failed: " + *failure);
  return true;
}

bool SoakPlayer::Stop(std::string why) {
  if (stopped_.empty())
    stopped_ = "at level " + std::to_string(played_.levels + 1) + ": " + std::move(why);
  return false;
}

bool SoakPlayer::Chance(double probability) {
  return std::uniform_real_distribution<double>(0, 1)(random_) < probability;
}

int SoakPlayer::Between(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_);
}

bool SoakPlayer::Start() {
  return Run("launch") && Settle(Goal::Playable);
}

// Every level starts from a fresh spawn, so the store holds the levels left behind so far.
void SoakPlayer::CheckCounters() {
  if (!counterMismatch_.empty()) return;
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return;
  const std::int64_t number = runtime->store().GetInt(PrefsHandler::CurrentLevelNumber);
  const std::int64_t drawing = runtime->store().GetInt(PrefsHandler::CurrentLevel);
  const std::int64_t wantDrawing = played_.levels % Variables::TotalLevels;
  if (number == played_.levels + 1 && drawing == wantDrawing) return;
  counterMismatch_ = "at level " + std::to_string(played_.levels + 1) + " the store holds " +
                     "CurrentLevelNumber " + std::to_string(number) + " and currentLevel " +
                     std::to_string(drawing) + ", not " + std::to_string(played_.levels + 1) +
                     " and " + std::to_string(wantDrawing);
}

bool SoakPlayer::PlayLevel() {
  CheckCounters();
  if (!Interlude()) return false;
  loadsAtLevelStart_ = recorder_.tally().gameplayLoads;
  const int plan = Between(0, 99);
  if (plan >= 88) {
    // A paid skip; when no ad pays for it the level is won instead.
    ++played_.skipsAsked;
    const std::optional<bool> paid = PaidAid("skipBtn");
    if (!paid) return false;
    if (*paid) {
      ++played_.skipsPaid;
      ++played_.levels;
      return Settle(Goal::NextLevel);
    }
  } else if (plan >= 75) {
    ++played_.hintsAsked;
    const std::optional<bool> paid = PaidAid("hintBtn");
    if (!paid) return false;
    played_.hintsPaid += *paid;
  } else if (plan >= 55) {
    for (int fails = Between(1, 3); fails > 0; --fails)
      if (!FailOnce()) return false;
  }
  // Now and then the player leaves the app in the middle of a level.
  if (Chance(0.02) && !Pause()) return false;
  if (!Win()) return false;
  ++played_.levels;
  // Or leaves it on the level-complete panel, to come back to an app-open ad over it.
  if (Chance(0.02) && !Pause()) return false;
  return Settle(Goal::NextLevel);
}

bool SoakPlayer::Interlude() {
  if (--levelsToRelaunch_ <= 0 && !Relaunch()) return false;
  if (Chance(0.05) && !ToggleAdSetting()) return false;
  if (Chance(0.03) && !Pause()) return false;
  if (Chance(0.03) && !ToggleTheme()) return false;
  return true;
}

bool SoakPlayer::Relaunch() {
  levelsToRelaunch_ = Between(FewestLevelsToRelaunch, MostLevelsToRelaunch);
  // Now and then the consent service wants its form at the next launch.
  if (!Run(Chance(0.25) ? "consent required" : "consent not-required")) return false;
  ++played_.relaunches;
  return Run("relaunch") && Settle(Goal::Playable);
}

bool SoakPlayer::Pause() {
  ++played_.pauses;
  return Run("background") && Run("frames " + std::to_string(Between(1, 120))) &&
         Run("foreground") && Settle(Goal::Playable);
}

// One format of one network stops filling, or fills again.
bool SoakPlayer::ToggleAdSetting() {
  static constexpr std::string_view Settings[] = {
      "mediation.interstitial", "mediation.rewarded", "mediation.banner", "mediation.mrec",
      "primary.interstitial",   "primary.rewarded",   "primary.banner",   "primary.app-open"};
  const int index = Between(0, static_cast<int>(std::size(Settings)) - 1);
  adSettingsOff_ ^= 1u << index;
  const bool off = adSettingsOff_ & (1u << index);
  ++played_.adSettingChanges;
  return Run("ads " + std::string(Settings[index]) + (off ? "=nofill" : "=fill"));
}

}  // namespace soak
