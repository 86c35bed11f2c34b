/*
 * Measures steady-clock time since the previous call; the first call has nothing to measure from
 * and returns 0.
 */
#include <algorithm>

#include "platform/core/Runtime.h"

namespace engine {

double RealTimeClock::NextDelta() {
  auto now = std::chrono::steady_clock::now();
  double delta = last_ ? std::chrono::duration<double>(now - *last_).count() : 0.0;
  last_ = now;
  return std::clamp(delta, 0.0, 1.0 / 3.0);
}

}  // namespace engine
