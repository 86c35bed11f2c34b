#pragma once

#include <memory>
#include <vector>

#include "platform/core/RoutineHandle.h"

namespace engine {

class Component;

// The timed routines of one runtime, resumed at step 7 of the frame. A routine is keyed by the
// component that started it but never touches it: the runtime stops a component's routines when
// it goes inactive or is destroyed.
//
// A routine body may start and stop routines, its own included, and deactivate its own object:
// a stopped routine is only freed once no routine body is running, so no frame is destroyed
// while it runs.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the body at once, up to its first wait. Returns its handle, or 0 when it has already
  // finished (or there was no body).
  RoutineHandle Start(const Component& owner, Routine routine, const RoutineClock& clock);
  void Stop(const Component& owner, RoutineHandle handle);
  void StopAll(const Component& owner) {
    // Inline for the common case of no routines at all: every component destroyed asks.
    if (!routines_.empty()) StopAllOf(owner);
  }
  // Step 7: every routine whose wait is over resumes. Routines started meanwhile wait for the
  // next frame.
  void ResumeAll(const RoutineClock& clock);
  // Frees what was stopped, unless a routine body is running.
  void Compact();
  // Frees every routine at once: the runtime is ending.
  void Clear();

 private:
  void StopAllOf(const Component& owner);

  // Defined with the operations: the header does without the coroutine machinery.
  struct Entry;

  // By pointer, so that an entry stays put while its body runs and starts others.
  std::vector<std::unique_ptr<Entry>> routines_;
  RoutineHandle next_ = 1;
  int depth_ = 0;  // > 0 while a routine body runs
};

}  // namespace engine
