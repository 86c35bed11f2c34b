#include "platform/core/RoutineScheduler.h"

#include <utility>

#include "platform/core/Routine.h"

namespace engine {

struct RoutineScheduler::Entry {
  const Component* owner;
  RoutineHandle handle;
  Routine routine;
  bool alive = true;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
  Clear();
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine,
                                      const RoutineClock& clock) {
  if (!routine.valid()) return 0;
  const RoutineHandle handle = next_++;
  routines_.push_back(std::make_unique<Entry>(Entry{&owner, handle, std::move(routine)}));
  Entry* entry = routines_.back().get();
  ++depth_;
  const bool finished = entry->routine.Step(clock);
  --depth_;
  if (finished) entry->alive = false;
  Compact();
  return finished ? 0 : handle;
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->owner == &owner && r->handle == handle) r->alive = false;
  Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->alive = false;
  Compact();
}

void RoutineScheduler::ResumeAll(const RoutineClock& clock) {
  // The list can grow during the loop but not shrink while depth_ is raised, so indexes below this
  // count stay valid.
  const size_t count = routines_.size();
  ++depth_;
  for (size_t i = 0; i < count; ++i) {
    Entry* r = routines_[i].get();
    if (!r->alive) continue;
    if (r->routine.Step(clock)) r->alive = false;
  }
  --depth_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  std::erase_if(routines_, [](const auto& r) { return !r->alive; });
}

void RoutineScheduler::Clear() {
  // Out of the list first: a routine frame's locals may stop routines as they are destroyed.
  std::vector<std::unique_ptr<Entry>> doomed;
  doomed.swap(routines_);
  doomed.clear();
}

}  // namespace engine
