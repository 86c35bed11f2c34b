#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one random generator. Seeded by the runtime so that every run is repeatable.
// The mapping to ranges is our own, so sequences are the same on every standard library.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float value();                                  // [0, 1)
  static float Range(float min, float max);              // [min, max)
  static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  static std::uint32_t Next();
};

}  // namespace engine
