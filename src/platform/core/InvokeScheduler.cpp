#include "platform/core/InvokeScheduler.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
// Game time is a sum of frame deltas; 0.3 s at 60 fps must come due on frame 18, not 19.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void InvokeScheduler::Schedule(const Component& owner, std::string_view name, double due,
                               std::function<void()> call) {
  pending_.push_back({&owner, std::string(name), due, nextOrder_++, std::move(call)});
}

void InvokeScheduler::CancelOf(const Component& owner, std::optional<std::string_view> name) {
  std::erase_if(pending_,
                [&](const Pending& p) { return p.owner == &owner && (!name || p.name == *name); });
}

bool InvokeScheduler::Has(const Component& owner, std::string_view name) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Pending& p) { return p.owner == &owner && p.name == name; });
}

void InvokeScheduler::RunDue(double now) {
  const std::uint64_t horizon = nextOrder_;
  // One search per call: a call may schedule or cancel others, so no order computed up front
  // would stay true.
  for (;;) {
    auto next = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->order >= horizon || it->due > now + kTimeEpsilon) continue;
      if (next == pending_.end() || it->due < next->due ||
          (it->due == next->due && it->order < next->order))
        next = it;
    }
    if (next == pending_.end()) return;
    std::function<void()> call = std::move(next->call);
    pending_.erase(next);
    call();
  }
}

}  // namespace engine
