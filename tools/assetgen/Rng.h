#pragma once

#include <cstdint>

namespace rl::assetgen {

// Own generator so every run, compiler and library yields the same bytes.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}

  std::uint64_t NextU64() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(NextU64() >> 40) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform in [-1, 1).
  float Signed() { return Range(-1.0f, 1.0f); }
  // Uniform integer in [lo, hi].
  int Int(int lo, int hi) {
    // In 64 bits so the widest int range cannot overflow.
    const auto span = static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1);
    return lo + static_cast<int>(NextU64() % span);
  }
  bool Chance(float p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

// Stateless hash for noise lattices.
constexpr std::uint32_t HashInts(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x27d4eb2du;
  h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
  h *= 0x9e3779b1u;
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return h;
}

constexpr float HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return static_cast<float>(HashInts(x, y, seed) >> 8) / 16777216.0f;
}

}  // namespace rl::assetgen
