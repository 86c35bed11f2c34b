/*
 * Runs coroutine bodies from one wait to the next. A co_await records its wait in the promise, and
 * a later Step tests that wait against the clock it is given before resuming the body. Nested
 * routines form a chain through inner, which is stepped and destroyed from the outer one.
 */
#include "platform/core/Routine.h"

namespace engine {
namespace {
// Game time is a sum of frame deltas; a wait of 0.3 s at 60 fps must end on frame 18, not 19.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Routine::promise_type::InnerAwaiter Routine::promise_type::await_transform(Routine next) {
  if (!next.handle_) return {true};
  // Taking the handle out leaves next empty, so its destructor does not destroy the frame that the
  // promise is about to own.
  Handle h = std::exchange(next.handle_, {});
  if (StepHandle(h, clock ? *clock : RoutineClock{0, 0, 0}, true)) {
    DestroyChain(h);
    return {true};
  }
  Arm(Wait::Inner, 0, 0);
  this->inner = h;
  return {false};
}

void Routine::DestroyChain(Handle h) {
  if (h.promise().inner) DestroyChain(h.promise().inner);
  h.destroy();
}

bool Routine::Step(const RoutineClock& clock) {
  if (!handle_) return true;
  if (handle_.done()) return true;
  return StepHandle(handle_, clock, !handle_.promise().started);
}

bool Routine::StepHandle(Handle h, const RoutineClock& clock, bool first) {
  promise_type& p = h.promise();
  p.started = true;
  if (!first) {
    switch (p.wait) {
      case Wait::None:
        break;
      case Wait::Frame:
        if (clock.frame <= p.suspendedFrame) return false;
        break;
      case Wait::GameSeconds:
        // The frame test makes even a wait of 0 s last until the next frame.
        if (clock.frame <= p.suspendedFrame || clock.gameTime - p.since < p.seconds - kTimeEpsilon)
          return false;
        break;
      case Wait::RealSeconds:
        if (clock.frame <= p.suspendedFrame || clock.realTime - p.since < p.seconds - kTimeEpsilon)
          return false;
        break;
      case Wait::Until:
        if (clock.frame <= p.suspendedFrame || !p.condition()) return false;
        break;
      case Wait::Inner:
        // No frame test here: the inner routine's own wait has one, and the outer must go on in
        // the frame in which the inner ends.
        if (!StepHandle(p.inner, clock, false)) return false;
        DestroyChain(p.inner);
        p.inner = {};
        break;
    }
  }
  // The old wait is cleared before the resume, because the body arms its next one during it.
  p.wait = Wait::None;
  p.condition = nullptr;
  p.clock = &clock;
  h.resume();
  if (!h.done()) p.clock = nullptr;
  return h.done();
}

}  // namespace engine
