#include "engine/core/Random.h"

#include <random>

namespace rl {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range gives its lower bound, as callers expect of a half-open range.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  return pick(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> pick(minInclusive, maxInclusive);
  return pick(Generator());
}

void Random::Seed(std::uint64_t seed) {
  Generator().seed(seed);
}

}  // namespace rl
