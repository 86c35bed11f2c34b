#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/adnetworks/SimulatedAdSettings.h"
#include "platform/adnetworks/internal/FullScreenStage.h"
#include "platform/adnetworks/internal/TestAdViews.h"

namespace engine {

class AdAnswers;
class Runtime;

// What the simulated networks share: the runtime, the answer clock, the settings in force and
// the screen. Everything here but the answer clock is for the main thread.
struct AdsCore {
  AdsCore(Runtime& runtime, AdAnswers& answers);

  // A network reports back after `delay`: `onMain` runs first, on the main thread, for the
  // record and the state the report brings, and says whether the report still stands (a banner
  // destroyed meanwhile has none); if it does, `answer` then runs on a thread of `network`.
  void Report(std::string_view network, double delay, std::function<bool()> onMain,
              std::function<void()> answer);
  // A watched rewarded ad pays: its "reward" record at once, then `raise` on a network thread.
  void ReportReward(std::string_view network, const std::string& unit, std::function<void()> raise);

  Runtime& runtime;
  AdAnswers& answers;
  SimulatedAdSettings settings;
  TestAdViews views;
  FullScreenStage stage;
};

}  // namespace engine
