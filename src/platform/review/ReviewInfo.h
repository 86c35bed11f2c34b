#pragma once

#include <cstdint>

namespace engine {

// What a completed review request hands over for the launch: opaque to the game, good for one
// launch on the runtime that issued it. A default one is empty and launches nothing.
struct ReviewInfo {
  std::uint64_t id = 0;

  bool empty() const { return id == 0; }
};

}  // namespace engine
