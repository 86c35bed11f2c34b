#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// The delayed calls by method name of one runtime, run at step 6 of the frame. A call is keyed by
// the component that scheduled it but never touches it: the runtime cancels a component's calls
// before the component is freed, so a pending call's owner is always alive.
class InvokeScheduler {
 public:
  // due is in game time; the runtime adds the delay to the frame's time.
  void Schedule(const Component& owner, std::string_view name, double due,
                std::function<void()> call);
  // Every pending call of owner with that name, or with any name when none.
  void Cancel(const Component& owner, std::optional<std::string_view> name) {
    // Inline for the common case of no pending calls: every component destroyed asks.
    if (!pending_.empty()) CancelOf(owner, name);
  }
  bool Has(const Component& owner, std::string_view name) const;
  // The calls due by now, in order of due time, then of scheduling. Calls scheduled by the calls
  // run here wait for the next frame even when already due.
  void RunDue(double now);

 private:
  void CancelOf(const Component& owner, std::optional<std::string_view> name);

  struct Pending {
    const Component* owner;
    std::string name;
    double due;
    std::uint64_t order;
    std::function<void()> call;
  };

  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
