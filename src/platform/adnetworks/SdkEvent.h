#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// A notification an ad or consent SDK raises, as often as not from one of its own threads, as
// the vendors' SDKs do. Handlers may be added and removed from any thread; a handler runs on the
// thread that raises the event, so whoever needs it on the main loop brings it there itself.
// Raising copies the handler list under the lock and calls the copies outside it, so a handler
// may add or remove handlers, and a handler removed while a raise is under way may still see
// that one raise.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void Remove(Id id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return handlers_.empty();
  }
  void Raise(const Args&... args) const {
    std::vector<std::pair<Id, Handler>> copies;
    {
      std::lock_guard lock(mutex_);
      copies = handlers_;
    }
    for (const auto& entry : copies) entry.second(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Id, Handler>> handlers_;
  Id lastId_ = 0;
};

}  // namespace engine
