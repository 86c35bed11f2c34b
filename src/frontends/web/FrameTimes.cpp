#include "frontends/web/internal/FrameTimes.h"

namespace web {

void FrameTimes::Add(double milliseconds) {
  ring_[next_] = static_cast<float>(milliseconds);
  next_ = (next_ + 1) % Capacity;
  if (count_ < Capacity) ++count_;
}

std::vector<float> FrameTimes::Recent() const {
  std::vector<float> out;
  out.reserve(count_);
  const std::size_t first = (next_ + Capacity - count_) % Capacity;
  for (std::size_t i = 0; i < count_; ++i) out.push_back(ring_[(first + i) % Capacity]);
  return out;
}

}  // namespace web
