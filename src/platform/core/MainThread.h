#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Game code runs on one thread only. Outside services that call back from their own threads
// post their work here; the runtime drains it at a fixed point of each frame.
class WorkQueue {
 public:
  void Post(std::function<void()> work);  // thread-safe
  // Runs everything posted before the call, in posting order. Work posted while draining waits
  // for the next frame, so a callback that reposts itself cannot stall the frame.
  void Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> items_;
};

class MainThread {
 public:
  // The runtime binds the thread that constructs it.
  static void BindCurrentThread();
  static bool IsCurrent();
  // A game-facing call from another thread is a programming error: it is logged and aborts.
  static void Check(const char* operation);
};

}  // namespace engine
