#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace web {

// The work of the last Capacity frames (the runtime's step and the painting), in milliseconds,
// oldest first: the figures behind the page's frame-time readings.
class FrameTimes {
 public:
  static constexpr std::size_t Capacity = 600;  // ten seconds at 60 frames a second

  void Add(double milliseconds);
  std::vector<float> Recent() const;

 private:
  std::array<float, Capacity> ring_{};
  std::size_t next_ = 0, count_ = 0;
};

}  // namespace web
