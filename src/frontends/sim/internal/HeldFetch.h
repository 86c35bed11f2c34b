#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "frontends/sim/internal/SimulatedDate.h"
#include "platform/net/RemoteConfigClient.h"

namespace sim {

// A fetch the simulator's remote configuration has been asked for: its answer, once there, is
// held until `due` on the game clock and then handed to `done` with the simulated date.
struct HeldFetch {
  std::function<void(engine::RemoteConfigResult)> done;
  double due = 0;
  bool dueReached = false;
  std::optional<engine::RemoteConfigResult> result;

  void Deliver() {
    if (!done || !result) return;
    engine::RemoteConfigResult answer = std::move(*result);
    const auto answeredAt = answer.finishedAt;  // the machine's clock
    answer.finishedAt =
        SimulatedEpoch + std::chrono::milliseconds(static_cast<long long>(due * 1000 + 0.5));
    // A throttle's wait counts from the answer on the simulated date too, so the trace does not
    // depend on the day the script runs.
    if (answer.status == engine::RemoteConfigStatus::Throttled)
      answer.throttledUntil = answer.finishedAt + (answer.throttledUntil - answeredAt);
    auto call = std::exchange(done, nullptr);
    result.reset();
    call(std::move(answer));
  }
};

}  // namespace sim
