#pragma once

#include <chrono>

namespace sim {

// The simulated device's date at start-up: dates the app reads (remote-configuration fetch
// times, the age of an app-open ad) count on from here on the game's clock, so that a trace reads
// the same on every run.
inline const std::chrono::system_clock::time_point SimulatedEpoch =
    std::chrono::system_clock::from_time_t(1798156800);  // 2026-12-25 00:00 UTC

}  // namespace sim
