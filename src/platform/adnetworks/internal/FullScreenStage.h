#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/adnetworks/internal/AdFormat.h"

namespace engine {

class AdAnswers;
class Runtime;
class TestAdViews;

// The one full-screen test ad the screen can hold, whichever network shows it. Main thread only.
//
// A show claims the stage at once (a second show fails until the first is over), and a step of
// the network presents the ad: its view goes up and the game is covered. It stays until the
// player closes it; watching a rewarded ad to its end (its countdown ran out, or Watch) earns
// the reward once. Closing is a step due now: the view goes and the game is uncovered, and only
// then do the network's hidden reports come.
class FullScreenStage {
 public:
  struct Play {
    AdFormat format = AdFormat::Interstitial;
    std::string network;             // "mediation" or "primary", for the ad's format line
    std::function<void()> onEarned;  // schedules the reward's report
    std::function<void()> onClosed;  // schedules the hidden report, after the view has gone
  };

  FullScreenStage(Runtime& runtime, AdAnswers& answers, TestAdViews& views)
      : runtime_(runtime), answers_(answers), views_(views) {}

  bool busy() const { return phase_ != Phase::Idle; }
  bool shown() const { return phase_ == Phase::Shown || phase_ == Phase::Closing; }
  void Claim();
  void Present(Play play);

  std::optional<std::string> Watch();
  std::optional<std::string> Close();
  void CountdownEnded();

  // At shutdown: the plays hold their networks.
  void Reset();

 private:
  enum class Phase { Idle, Claimed, Shown, Closing };

  void Earn();
  std::optional<std::string> NotClosable() const;

  Runtime& runtime_;
  AdAnswers& answers_;
  TestAdViews& views_;
  Phase phase_ = Phase::Idle;
  Play play_;
  bool earned_ = false;
  int presented_ = 0;  // tells a closing step whether the play it closes is still the one shown
};

}  // namespace engine
