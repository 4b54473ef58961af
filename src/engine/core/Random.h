#pragma once

#include <cstdint>

namespace rl {

// The game's shared random source. Uniform integers in [minInclusive, maxExclusive);
// tests seed it for repeatable runs.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static void Seed(std::uint64_t seed);
};

}  // namespace rl
