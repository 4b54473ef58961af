#pragma once

#include <cstdint>

namespace rl::assetgen {

// Smooth value noise in [0, 1]. A period > 0 makes it tile with that many cells.
float ValueNoise(float x, float y, std::uint32_t seed, int periodX = 0, int periodY = 0);

// Sum of octaves of value noise, normalised to [0, 1]. Tiles when periods are given.
float Fbm(float x, float y, std::uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

// One-dimensional fractal noise in [0, 1], for ridge lines and dune crests.
float Fbm1(float x, std::uint32_t seed, int octaves, int period = 0);

}  // namespace rl::assetgen
