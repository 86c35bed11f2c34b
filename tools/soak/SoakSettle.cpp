#include <iterator>

#include "soak/internal/SoakPlayer.h"

// Getting past whatever the game puts up: ads, pop-ups, panels and the level-complete panel.

namespace soak {
namespace {

// Anything of these on the screen stands between the player and the drawing.
constexpr std::string_view InTheWay[] = {"Loading",           "NoAd",          "tutorialParent",
                                         "levelCompleteMenu", "levelFailMenu", "rateUsPanel",
                                         "thanksPanel",       "idlePopup",     "settingMenu"};

// A panel and the button that closes it.
struct Closer {
  std::string_view panel, button;
};
constexpr Closer Closers[] = {{"NoAd", "noAdCloseBtn"},
                              {"tutorialParent", "tutorialCloseBtn"},
                              {"thanksPanel", "thanksCloseBtn"},
                              {"idlePopup", "idleCloseBtn"},
                              {"settingMenu", "settingCloseBtn"}};

constexpr std::string_view RateUsAnswers[] = {"laterBtn", "rateUsCloseBtn", "star1", "star2",
                                              "star3",    "star4",          "star5"};

// How long the soak waits for a screen it can get past: far beyond any delay of the game (the
// next button's 1.78 s, an ad's load latency, a launch's 2.5 s).
constexpr int MostLooks = 600;  // a look every 0.1 s of game time
constexpr const char* BetweenLooks = "frames 6";

}  // namespace

bool SoakPlayer::Playable(const SoakScreen& screen) {
  if (!screen.Shown("Level") || !screen.Shown("hud") || screen.Covered()) return false;
  for (std::string_view name : InTheWay)
    if (screen.Shown(name)) return false;
  return true;
}

SoakPlayer::Reaction SoakPlayer::React(const SoakScreen& screen) {
  auto ran = [this](std::string_view line) {
    return Run(line) ? Reaction::Done : Reaction::Failed;
  };
  // A full-screen ad or the consent form takes every tap, so it goes first. A closed ad leaves
  // the screen on the next frame.
  if (screen.Covered()) {
    ++played_.closedAds;
    return Run("ad close") && Run("frames 1") ? Reaction::Done : Reaction::Failed;
  }
  if (screen.Shown("rateUsPanel")) {
    std::vector<std::string_view> answers;
    for (std::string_view answer : RateUsAnswers)
      if (screen.Clickable(answer)) answers.push_back(answer);
    if (!answers.empty()) {
      ++played_.panelsClosed;
      return ran("click " + std::string(answers[Between(0, static_cast<int>(answers.size()) - 1)]));
    }
  }
  for (const Closer& closer : Closers)
    if (screen.Shown(closer.panel) && screen.Clickable(closer.button)) {
      ++played_.panelsClosed;
      return ran("click " + std::string(closer.button));
    }
  if (screen.Shown("levelCompleteMenu") && screen.Clickable("nextBtn")) return ran("click nextBtn");
  return Reaction::Nothing;
}

bool SoakPlayer::Settle(Goal goal) {
  for (int look = 0; look < MostLooks; ++look) {
    const SoakScreen screen = SoakScreen::Look();
    switch (React(screen)) {
      case Reaction::Failed:
        return false;
      case Reaction::Done:
        continue;
      case Reaction::Nothing:
        break;
    }
    const bool arrived =
        goal == Goal::Playable || recorder_.tally().gameplayLoads > loadsAtLevelStart_;
    if (arrived && Playable(screen)) return true;
    if (!Run(BetweenLooks)) return false;
  }
  return Stop("stuck for a minute of game time (" + SoakScreen::Look().Describe() + ")");
}

}  // namespace soak
