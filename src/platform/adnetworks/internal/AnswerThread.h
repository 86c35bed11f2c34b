#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One thread of a simulated network: runs what it is handed, in order. The hand-over returns a
// ticket that Await blocks on until that piece of work has run and been let go of (so whatever
// it held is released before the waiter goes on).
class AnswerThread {
 public:
  AnswerThread();
  ~AnswerThread();
  AnswerThread(const AnswerThread&) = delete;
  AnswerThread& operator=(const AnswerThread&) = delete;

  std::uint64_t Hand(std::function<void()> work);
  void Await(std::uint64_t ticket);
  // Handed over and not yet run to its end.
  std::uint64_t Unfinished();
  // Drops what has not started, lets the running piece finish and joins. Idempotent.
  void Stop();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;
  std::uint64_t handed_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace engine
