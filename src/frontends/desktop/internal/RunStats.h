#pragma once

#include <chrono>
#include <cstdint>

namespace desktop {

// What --stats reports on standard error: the time from `start` (the program's own first step;
// loading its libraries comes before) to its first frame on the screen, as soon as it is there
// (a start-up measurement reads the line as it comes), and at the end the frames run, how many
// of them were presented (a still screen presents none) and the wall time. Silent when off.
class RunStats {
 public:
  RunStats(bool on, std::chrono::steady_clock::time_point start) : on_(on), start_(start) {}
  // A frame has run; `shown` when it was presented.
  void Frame(bool shown);
  void End() const;

 private:
  bool on_;
  std::chrono::steady_clock::time_point start_;
  std::int64_t frames_ = 0, shown_ = 0;
};

}  // namespace desktop
