#pragma once

#include <cstdint>

// What a component and the runtime's bookkeeping say of routines, apart from the coroutine
// machinery (Routine.h), which only the files that write or resume routines include.

namespace engine {

class Routine;

// Timed waits, for co_await inside a Routine body (Routine.h has the rest).
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};

// Identifies a started routine; 0 means none.
using RoutineHandle = std::uint64_t;

// The clocks a routine's waits are measured on, as of the frame that resumes it.
struct RoutineClock {
  std::int64_t frame;
  double gameTime;
  double realTime;
};

}  // namespace engine
