#include "platform/core/Random.h"

namespace engine {
namespace {
// mt19937's sequence is fixed by the standard; the distributions are not, so we map ourselves.
std::mt19937& Generator() {
  static std::mt19937 generator(1);
  return generator;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
  Generator().seed(seed);
}
std::uint32_t Random::Next() {
  return static_cast<std::uint32_t>(Generator()());
}

float Random::value() {
  // 24 random bits: every value is exact in a float and strictly below 1.
  return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift: unbiased enough for a game and the same everywhere.
  auto pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

}  // namespace engine
